#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace Services::Analytics {

// Where and how often the analytics client sends its events; the app fills it from its configuration.
struct CollectorSettings {
    // An https address that takes a POST of a JSON array of events. Empty: events stay in the file.
    // Plain http is accepted only for this machine (127.0.0.1, localhost, [::1]).
    std::string address;
    // Sent as "Authorization: Bearer <key>" when not empty. Never written to the log.
    std::string key;
    // A batch goes out when this many events wait, or when the interval has passed with any waiting.
    std::size_t batchSize = 50;
    std::chrono::milliseconds sendInterval{30'000};
};

}  // namespace Services::Analytics
