#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "Engine/Storage/JsonText.h"
#include "Services/Database/ChangePacer.h"

namespace Services::Database {

// How to reach the hosted database. The timings are settings so the tests can run in moments; the
// defaults are the ones the game ships with.
struct RestDatabaseSettings {
    static constexpr const char* UrlVariable = "TENSHOT_DATABASE_URL";
    static constexpr const char* TokenVariable = "TENSHOT_DATABASE_TOKEN";

    std::string baseUrl;
    std::string token;  // sent as the "auth" query parameter; never logged
    std::chrono::milliseconds connectTimeout{10000};
    // A listener that hears nothing, not even a keep-alive, for this long has lost its stream.
    std::chrono::milliseconds stallTimeout{90000};
    std::chrono::milliseconds firstRetryDelay{1000};
    std::chrono::milliseconds longestRetryDelay{60000};
    std::size_t maxBytes = Engine::Storage::JsonText::MaxBytes;  // largest body or single event
    // How often a listener hands on a changing node, and what counts as a flood of changes.
    ChangePacer::Limits pacing;
};

}  // namespace Services::Database
