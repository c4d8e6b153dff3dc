#include "Services/Database/EventStreamParser.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Engine/Storage/BoundedJson.h"

namespace Services::Database {

namespace {

StreamEvent MalformedEvent(std::string message) {
    StreamEvent event;
    event.kind = StreamEvent::Kind::Malformed;
    event.message = std::move(message);
    return event;
}

// A cancel or revocation may carry the reason as a JSON string; anything else gets a plain default.
std::string ReasonOf(const std::string& data, const char* fallback) {
    const auto reason = Engine::Storage::BoundedJson::TryParse(data);
    if (reason && reason->is_string() && !reason->get<std::string>().empty()) return reason->get<std::string>();
    return fallback;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

EventStreamParser::EventStreamParser(std::size_t maxEventBytes) : maxEventBytes(maxEventBytes) {}

std::vector<StreamEvent> EventStreamParser::Feed(std::string_view chunk) {
    std::vector<StreamEvent> events;
    std::size_t at = 0;
    while (at < chunk.size() && !overflowed) {
        if (skipLineFeed) {
            skipLineFeed = false;
            if (chunk[at] == '\n') {
                ++at;
                continue;
            }
        }
        const auto end = chunk.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            line.append(chunk.substr(at));
            at = chunk.size();
        } else {
            line.append(chunk.substr(at, end - at));
            skipLineFeed = chunk[end] == '\r';
            at = end + 1;
            TakeLine(line, events);
            line.clear();
        }
        if (Overflowing()) {
            overflowed = true;
            events.push_back(MalformedEvent("an event larger than " + std::to_string(maxEventBytes) + " bytes"));
        }
    }
    return events;
}

void EventStreamParser::Reset() {
    line.clear();
    eventName.clear();
    data.clear();
    hasData = false;
    skipLineFeed = false;
    overflowed = false;
}

bool EventStreamParser::Overflowing() const {
    return line.size() + data.size() + eventName.size() > maxEventBytes;
}

void EventStreamParser::TakeLine(std::string_view text, std::vector<StreamEvent>& events) {
    if (text.empty()) {
        Dispatch(events);
        return;
    }
    if (text.front() == ':') return;  // a comment
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        TakeField(text, {});
        return;
    }
    std::string_view value = text.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    TakeField(text.substr(0, colon), value);
}

void EventStreamParser::TakeField(std::string_view name, std::string_view value) {
    if (name == "event") {
        eventName = value;
    } else if (name == "data") {
        if (hasData) data += '\n';
        data += value;
        hasData = true;
    } else if (name == "retry" && AllDigits(value)) {
        retryTime = std::chrono::milliseconds(std::stol(std::string(value)));
    }
}

void EventStreamParser::Dispatch(std::vector<StreamEvent>& events) {
    if (hasData || !eventName.empty()) events.push_back(Decode(eventName, data));
    eventName.clear();
    data.clear();
    hasData = false;
}

StreamEvent EventStreamParser::Decode(const std::string& name, const std::string& data) {
    StreamEvent event;
    if (name == "put") return DecodeChange(StreamEvent::Kind::Put, data);
    if (name == "patch") return DecodeChange(StreamEvent::Kind::Patch, data);
    if (name == "keep-alive") {
        event.kind = StreamEvent::Kind::KeepAlive;
    } else if (name == "cancel") {
        event.kind = StreamEvent::Kind::Cancel;
        event.message = ReasonOf(data, "the server cancelled the listener");
    } else if (name == "auth_revoked") {
        event.kind = StreamEvent::Kind::AuthRevoked;
        event.message = ReasonOf(data, "the access token is no longer valid");
    }
    return event;
}

StreamEvent EventStreamParser::DecodeChange(StreamEvent::Kind kind, const std::string& data) {
    const char* name = kind == StreamEvent::Kind::Put ? "put" : "patch";
    nlohmann::json body;
    try {
        body = Engine::Storage::BoundedJson::Parse(data);
    } catch (const Engine::Storage::JsonError& error) {
        return MalformedEvent(std::string("a ") + name + " event that is not JSON within bounds: " + error.what());
    }
    if (!body.is_object() || !body.contains("path") || !body["path"].is_string() || !body.contains("data")) {
        return MalformedEvent(std::string("a ") + name + " event without a path and data");
    }
    StreamEvent event;
    event.kind = kind;
    event.path = body["path"].get<std::string>();
    event.data = std::move(body["data"]);
    if (event.path.empty() || event.path.front() != '/') {
        return MalformedEvent(std::string("a ") + name + " event whose path does not start with /");
    }
    if (kind == StreamEvent::Kind::Patch && !event.data.is_object()) {
        return MalformedEvent("a patch event whose data is not an object");
    }
    return event;
}

}  // namespace Services::Database
