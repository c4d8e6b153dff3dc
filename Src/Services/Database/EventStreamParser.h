#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Storage/JsonText.h"
#include "Services/Database/StreamEvent.h"

namespace Services::Database {

// Turns the bytes of a text/event-stream response, in chunks of any size, into the database's
// events. An event counts only once its closing blank line has arrived, so whatever was pending when
// a connection dropped is thrown away by Reset.
class EventStreamParser {
public:
    static constexpr std::size_t DefaultMaxEventBytes = Engine::Storage::JsonText::MaxBytes;

    explicit EventStreamParser(std::size_t maxEventBytes = DefaultMaxEventBytes);

    // The events completed by `chunk`, in order. An event that grows past the limit comes out as one
    // Malformed event, and the rest of the stream is ignored until Reset.
    std::vector<StreamEvent> Feed(std::string_view chunk);

    // Forgets the pending line and event, for a fresh connection. The server's retry time is kept.
    void Reset();

    // The reconnection time the server asked for with "retry:", once it has.
    std::optional<std::chrono::milliseconds> RetryTime() const { return retryTime; }

    // The id of the last whole event, as the server named it with "id:" (empty when it never did),
    // to be sent back when the stream is opened again. Kept by Reset.
    const std::string& LastEventId() const { return lastEventId; }
    // Forgets the id, so that the next stream starts over.
    void ForgetEventId();
    // Longer ids are ignored: an id travels in a request header.
    static constexpr std::size_t MaxEventIdBytes = 256;

private:
    void TakeLine(std::vector<StreamEvent>& events);
    void ReserveForLongLine(std::size_t more);
    void TakeField(std::string_view name, std::string_view value);
    void Dispatch(std::vector<StreamEvent>& events);
    bool Overflowing() const;

    static StreamEvent Decode(const std::string& name, std::string& data);
    static StreamEvent DecodeChange(StreamEvent::Kind kind, std::string& data);

    std::size_t maxEventBytes;
    std::string line;
    std::string eventName;
    std::string data;
    bool hasData = false;
    bool skipLineFeed = false;  // the last chunk ended in CR, which may be the first half of CRLF
    bool overflowed = false;
    std::optional<std::chrono::milliseconds> retryTime;
    std::string pendingEventId;
    std::string lastEventId;
};

}  // namespace Services::Database
