#include "Services/Database/NodeListener.h"

#include <optional>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonText.h"
#include "Services/Database/Backoff.h"
#include "Services/Database/ChangePacer.h"
#include "Services/Database/CurlRequest.h"
#include "Services/Database/EventStreamParser.h"
#include "Services/Database/NodeValue.h"
#include "Services/Database/StreamEvent.h"

namespace Services::Database {

NodeListener::NodeListener(const DatabaseAddress& address, const RestDatabaseSettings& settings,
                           DatabaseReference node, ValueCallback onValue, ErrorCallback onError)
    : address(address), settings(settings), node(std::move(node)), onValue(std::move(onValue)),
      onError(std::move(onError)) {
    worker = std::thread([this] { Run(); });
}

NodeListener::~NodeListener() {
    Stop();
    worker.join();
}

void NodeListener::Stop() {
    std::lock_guard lock(mutex);
    stopping = true;
    if (current != nullptr) current->Stop();
    wake.notify_all();
}

void NodeListener::Run() {
    EventStreamParser parser(settings.maxBytes);
    NodeValue value;
    Backoff backoff(settings.firstRetryDelay, settings.longestRetryDelay);
    ChangePacer pacer(settings.pacing);
    std::optional<std::chrono::milliseconds> retryTime;
    do {
        parser.Reset();
        pacer.Restart();
        Connect(parser, value, backoff, pacer);
        if (parser.RetryTime() != retryTime) {
            retryTime = parser.RetryTime();
            backoff.SetFirst(*retryTime);
        }
    } while (WaitBeforeRetry(backoff.NextDelay()));
}

void NodeListener::Connect(EventStreamParser& parser, NodeValue& value, Backoff& backoff, ChangePacer& pacer) {
    Attempt attempt;
    attempt.resumed = !parser.LastEventId().empty();
    CurlRequest request({address.NodeUrl(node.Path()), "text/event-stream", address.IsPlainHttp(),
                         settings.connectTimeout, settings.stallTimeout, std::nullopt, parser.LastEventId()});
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        current = &request;
    }
    using Clock = std::chrono::steady_clock;
    // A copy of the node is made and handed on once per gap at most, however many changes the
    // chunks of that time brought, so a flood of small changes costs one copy a gap, not one each.
    const auto deliver = [&] {
        pacer.Delivered(Clock::now());
        return Deliver(value, attempt);
    };
    const auto result = request.Run(
        [&](std::string_view chunk) {
            std::size_t changes = 0;
            bool goOn = true;
            for (auto& event : parser.Feed(chunk)) {
                const bool wasChange =
                    event.kind == StreamEvent::Kind::Put || event.kind == StreamEvent::Kind::Patch;
                goOn = Apply(event, value, attempt);
                if (!goOn) break;
                if (wasChange) ++changes;
            }
            switch (pacer.Changed(Clock::now(), changes)) {
                case ChangePacer::Step::Flood:
                    attempt.flooded = true;
                    return false;
                case ChangePacer::Step::Deliver:
                    if (!deliver()) return false;
                    break;
                case ChangePacer::Step::Hold: break;
            }
            return goOn;
        },
        [&] { return !pacer.Due(Clock::now()) || deliver(); });
    {
        std::lock_guard lock(mutex);
        current = nullptr;
    }
    // A connection that brought changes resets the wait before the next one; a flood does not, so a
    // server that floods every stream is asked less and less often.
    if (attempt.heardEvent && !attempt.flooded) backoff.Succeeded();
    using Outcome = CurlRequest::Outcome;
    switch (result.outcome) {
        case Outcome::Stopped:
            return;
        case Outcome::Refused:
            if (attempt.flooded) {
                // What was handed on so far is still a whole value; the next stream brings it afresh.
                Engine::Log::Warning(address.Scrub(
                    "listening to " + address.NodeUrlForLog(node.Path()) + ": more than " +
                    std::to_string(settings.pacing.floodLimit) + " changes within " +
                    std::to_string(settings.pacing.floodWindow.count()) +
                    " ms, dropping the stream and connecting again later"));
                return;
            }
            parser.ForgetEventId();
            Fail(attempt.failure);
            return;
        case Outcome::HttpError:
            parser.ForgetEventId();
            Fail(CurlRequest::Describe(result));
            return;
        case Outcome::Failed:
        case Outcome::Finished: {
            const std::string why = result.outcome == Outcome::Failed ? result.failure : "the server closed it";
            // Changes gathered but not yet handed on are not lost with the stream.
            if (pacer.Gathered()) deliver();
            // A stream that worked and then ended still holds a good value: connect again quietly.
            if (attempt.heardEvent) {
                Note("stream dropped (" + why + "), connecting again");
            } else if (attempt.resumed && result.outcome == Outcome::Finished) {
                // The server went on from our last event and had nothing new: the copy is current.
                // Such a stream does not count as a success, so a server that keeps closing it is
                // asked less and less often.
                Note("the server closed the stream with nothing new, connecting again");
            } else {
                parser.ForgetEventId();
                Fail("no stream: " + why);
            }
            return;
        }
    }
}

bool NodeListener::Apply(StreamEvent& event, NodeValue& value, Attempt& attempt) {
    using Kind = StreamEvent::Kind;
    switch (event.kind) {
        case Kind::Put:
        case Kind::Patch:
            if (event.wholeText) {
                value.PutText(std::move(*event.wholeText));
                break;
            }
            if (!(event.kind == Kind::Put ? value.Put(event.path, std::move(event.data)) : value.Patch(event.path, event.data))) {
                // No reader could take the node any more; a fresh stream starts over with the whole value.
                attempt.failure = "the stream sent a change that would nest the node deeper than " +
                                  std::to_string(Engine::Storage::JsonText::MaxDepth) + " levels";
                return false;
            }
            break;
        case Kind::Cancel:
            attempt.failure = "the database cancelled the listener: " + event.message;
            return false;
        case Kind::AuthRevoked:
            attempt.failure = "the database revoked the access: " + event.message;
            return false;
        case Kind::Malformed:
            // The copy may have missed a change; a fresh stream starts over with the whole value.
            attempt.failure = "the stream sent " + event.message;
            return false;
        case Kind::KeepAlive:
        case Kind::Other:
            return true;
    }
    attempt.heardEvent = true;
    return true;
}

bool NodeListener::Deliver(NodeValue& value, Attempt& attempt) {
    // Shared with the copy itself, so the node's text is held once however many hold it.
    std::shared_ptr<const std::string> text = value.Shared();
    // Changes one by one within the bound can still add up to a node no reader would take.
    if (text->size() > settings.maxBytes) {
        attempt.failure = "the node grew larger than " + std::to_string(settings.maxBytes) + " bytes";
        return false;
    }
    if (delivered && lastDelivered && (text == lastDelivered || *text == *lastDelivered)) return true;
    delivered = true;
    lastDelivered = text;
    onValue(std::move(text));
    return true;
}

void NodeListener::Fail(std::string_view what) {
    const std::string message = address.Scrub("listening to " + address.NodeUrlForLog(node.Path()) + ": " +
                                              std::string(what));
    Engine::Log::Warning(message);
    // After an error the handler hears the value again, even when it did not change.
    delivered = false;
    onError(message);
}

void NodeListener::Note(std::string_view what) const {
    Engine::Log::Info(address.Scrub("listening to " + address.NodeUrlForLog(node.Path()) + ": " + std::string(what)));
}

bool NodeListener::WaitBeforeRetry(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, delay, [this] { return stopping; });
    return !stopping;
}

}  // namespace Services::Database
