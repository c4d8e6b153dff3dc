#include "Services/Database/EventStreamParser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "Engine/Storage/BoundedJson.h"
#include "Services/Database/RawPut.h"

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

// An id goes back to the server in a header, so it may hold no control character.
bool UsableEventId(std::string_view text) {
    return text.size() <= EventStreamParser::MaxEventIdBytes &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// A node of a few megabytes leaves its buffers behind; they go back once its event is done.
void Release(std::string& buffer) {
    constexpr std::size_t KeptCapacity = 64 * 1024;
    if (buffer.capacity() > KeptCapacity) {
        std::string().swap(buffer);
    } else {
        buffer.clear();
    }
}

// Where the line that starts at `at` ends (its CR or LF), or npos. A whole node comes as one line of
// megabytes, so the two ends are looked for with memchr, the LF first and then a CR before it,
// rather than byte by byte.
std::size_t LineEnd(std::string_view chunk, std::size_t at) {
    const char* start = chunk.data() + at;
    const std::size_t rest = chunk.size() - at;
    const void* lineFeed = std::memchr(start, '\n', rest);
    const std::size_t searched = lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start) : rest;
    const void* carriageReturn = std::memchr(start, '\r', searched);
    const void* found = carriageReturn ? carriageReturn : lineFeed;
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data()) : std::string_view::npos;
}

bool IsWholeNode(const std::string& path) { return path.find_first_not_of('/') == std::string::npos; }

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
        const std::size_t end = LineEnd(chunk, at);
        if (end == std::string_view::npos) {
            ReserveForLongLine(chunk.size() - at);
            line.append(chunk.substr(at));
            at = chunk.size();
        } else {
            ReserveForLongLine(end - at);
            line.append(chunk.substr(at, end - at));
            skipLineFeed = chunk[end] == '\r';
            at = end + 1;
            TakeLine(events);
            Release(line);
        }
        if (Overflowing()) {
            overflowed = true;
            events.push_back(MalformedEvent("an event larger than " + std::to_string(maxEventBytes) + " bytes"));
        }
    }
    return events;
}

// A line that outgrows the small buffer (a whole node) gets room for the largest event at once: the
// pages it does not fill are never touched, so they cost no memory, and the line is never copied
// into a larger buffer as it grows, which would leave the smaller ones behind in the allocator.
void EventStreamParser::ReserveForLongLine(std::size_t more) {
    constexpr std::size_t SmallLine = 64 * 1024;
    if (line.size() + more > SmallLine && line.capacity() < maxEventBytes + 1) line.reserve(maxEventBytes + 1);
}

void EventStreamParser::Reset() {
    Release(line);
    eventName.clear();
    Release(data);
    hasData = false;
    skipLineFeed = false;
    overflowed = false;
    pendingEventId = lastEventId;
}

void EventStreamParser::ForgetEventId() {
    lastEventId.clear();
    pendingEventId.clear();
}

bool EventStreamParser::Overflowing() const {
    return line.size() + data.size() + eventName.size() > maxEventBytes;
}

void EventStreamParser::TakeLine(std::vector<StreamEvent>& events) {
    const std::string_view text = line;
    if (text.empty()) {
        Dispatch(events);
        return;
    }
    if (text.front() == ':') return;  // a comment
    // The first data line of an event, which holds a whole node, becomes the data without a copy.
    if (!hasData && text.starts_with("data:")) {
        line.erase(0, text.starts_with("data: ") ? 6 : 5);
        data.swap(line);
        hasData = true;
        return;
    }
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
    } else if (name == "id" && UsableEventId(value)) {
        pendingEventId = value;
    } else if (name == "retry" && AllDigits(value)) {
        retryTime = std::chrono::milliseconds(std::stol(std::string(value)));
    }
}

void EventStreamParser::Dispatch(std::vector<StreamEvent>& events) {
    lastEventId = pendingEventId;
    if (hasData || !eventName.empty()) events.push_back(Decode(eventName, data));
    eventName.clear();
    Release(data);
    hasData = false;
}

StreamEvent EventStreamParser::Decode(const std::string& name, std::string& data) {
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

StreamEvent EventStreamParser::DecodeChange(StreamEvent::Kind kind, std::string& data) {
    const char* name = kind == StreamEvent::Kind::Put ? "put" : "patch";
    if (kind == StreamEvent::Kind::Put) {
        if (auto put = RawPut::Take(data)) {
            if (!put->path.empty() && put->path.front() == '/') {
                StreamEvent event;
                event.kind = kind;
                event.path = std::move(put->path);
                if (IsWholeNode(event.path)) {
                    event.wholeText = std::move(put->data);
                } else {
                    // The quick reader has checked the text already; a parse that still fails is a
                    // malformed event, never an exception through the network library's callback.
                    event.data = nlohmann::json::parse(put->data, nullptr, false);
                    if (event.data.is_discarded()) {
                        return MalformedEvent(std::string("a ") + name + " event whose data is not JSON");
                    }
                }
                return event;
            }
            return MalformedEvent(std::string("a ") + name + " event whose path does not start with /");
        }
    }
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
