#pragma once

#include <string>
#include <utility>

namespace Services::Messaging {

// A push message: the topic it was sent to ("/topics/announcement") and its body as raw JSON text.
class Message {
public:
    Message(std::string from, std::string rawJson) : from(std::move(from)), rawJson(std::move(rawJson)) {}

    const std::string& From() const { return from; }
    const std::string& RawJson() const { return rawJson; }

private:
    std::string from;
    std::string rawJson;
};

}  // namespace Services::Messaging
