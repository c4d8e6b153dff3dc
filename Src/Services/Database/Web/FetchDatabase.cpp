/*
 * Reads and watches database nodes from inside a browser page, with fetch for single reads and
 * EventSource for streams. The JavaScript functions report back through exported C functions,
 * which find the current database; it looks up the read or stream by number and ignores a number
 * it no longer knows. Stream events are merged into a copy of the node, paced, and posted to the
 * task queue, as are errors and read answers. Queued tasks check that the database still exists
 * before they touch it or call a handler.
 */
#include "Services/Database/Web/FetchDatabase.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <nlohmann/json.hpp>

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"

namespace Services::Database {

namespace {

// The database that browser callbacks and timers are routed to, since they can carry only plain
// numbers and bytes. The constructor sets it and the destructor clears it, so a late callback
// finds null and does nothing.
FetchDatabase* current = nullptr;
// Kept outside the database so that a hold set before one is created still applies to it: Open
// checks this flag.
bool heldByPage = false;

// Hands bytes to the game: copied into its memory, with the length beside them.
EM_JS(void, SetUpPage, (), {
    if (Module.tenshotDatabase) return;
    var hand = function(bytes, call) {
        // One byte more than the data, for a terminating zero: the event's name is read as a C
        // string, without its length.
        var pointer = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, pointer);
        HEAPU8[pointer + bytes.length] = 0;
        // The buffer lives only for the duration of the call, so the receiver has to copy what it
        // wants to keep. The finally frees it even when the call throws.
        try { call(pointer, bytes.length); } finally { _free(pointer); }
    };
    var text = function(value) { return new TextEncoder().encode(String(value)); };
    Module.tenshotDatabase = { streams: {}, hand: hand, text: text };
});

// One GET. Its body is read chunk by chunk and dropped past `maxBytes`; it fails when no answer came
// within `timeout` milliseconds, or when redirects ended at an address the game may not connect to.
EM_JS(void, StartRead, (int request, const char* address, int maxBytes, int timeout), {
    var page = Module.tenshotDatabase;
    var done = function(ok, bytes) {
        page.hand(bytes, function(pointer, length) { Module._tenshot_database_read_done(request, ok, pointer, length); });
    };
    var stop = new AbortController();
    var timer = setTimeout(function() { stop.abort(); }, timeout);
    fetch(UTF8ToString(address), { headers: { "Accept": "application/json" }, signal: stop.signal,
                                   credentials: "omit", cache: "no-store" })
        .then(function(response) {
            // The timeout covers only the wait for the response to begin; reading a long body
            // afterwards is not timed.
            clearTimeout(timer);
            // Where the answer came from, after any redirects, is checked by the game's own rule.
            var allowed = 0;
            // The callback runs before hand returns, so the verdict is already set when it is
            // tested below.
            page.hand(page.text(response.url), function(pointer, length) {
                allowed = Module._tenshot_database_may_answer(pointer, length);
            });
            if (!allowed) { stop.abort(); done(0, page.text("a redirect led to an address the game may not use")); return; }
            if (!response.ok) { stop.abort(); done(0, page.text("the server answered " + response.status)); return; }
            var reader = response.body.getReader();
            var parts = []; var size = 0;
            var pump = function() {
                return reader.read().then(function(step) {
                    if (step.done) {
                        var body = new Uint8Array(size); var at = 0;
                        parts.forEach(function(part) { body.set(part, at); at += part.length; });
                        done(1, body);
                        return;
                    }
                    // Counted before the chunk is kept, so the stored parts never exceed maxBytes.
                    // With a limit of 100, chunks of 60 and 50 bytes make 110, and the second is
                    // refused.
                    size += step.value.length;
                    if (size > maxBytes) {
                        stop.abort();
                        done(0, page.text("the value is larger than " + maxBytes + " bytes"));
                        return;
                    }
                    parts.push(step.value);
                    // Returning the promise chains each read to the one before, so a failure in a
                    // later chunk still reaches the catch below.
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(error) {
            clearTimeout(timer);
            // The other aborts report their own reason and start no further read, so an aborted
            // signal seen here stands for the timer.
            done(0, page.text(stop.signal.aborted ? "no answer in time" : "no answer (" + error.message + ")"));
        });
});

// The browser's EventSource keeps the stream open and reconnects a dropped one by itself. Events
// larger than `maxBytes` are not handed on whole: the game hears that one was too large.
EM_JS(void, OpenStream, (int stream, const char* address, int maxBytes), {
    var page = Module.tenshotDatabase;
    var source = new EventSource(UTF8ToString(address));
    page.streams[stream] = source;
    var hand = function(kind, data) {
        var bytes = page.text(data);
        // The size is measured in encoded bytes, not characters. The replaced kind makes
        // OnStreamEvent drop the stream and connect again, because a skipped change would leave
        // the copy of the node wrong.
        if (bytes.length > maxBytes) { kind = "too-large"; bytes = new Uint8Array(0); }
        var name = page.text(kind);
        page.hand(name, function(namePointer) {
            // Nested so that the name's buffer is still allocated while the event is handled; it
            // is freed only once the inner call has returned.
            page.hand(bytes, function(pointer, length) {
                Module._tenshot_database_event(stream, namePointer, pointer, length);
            });
        });
    };
    ["put", "patch", "keep-alive", "cancel", "auth_revoked"].forEach(function(kind) {
        source.addEventListener(kind, function(event) { hand(kind, event.data); });
    });
    source.onopen = function() { Module._tenshot_database_stream_open(stream); };
    source.onerror = function() {
        // CLOSED means the browser has given up and will not reconnect. In any other state it is
        // already trying again, and the game must not open a second stream beside it.
        var closed = source.readyState === EventSource.CLOSED;
        page.hand(page.text(closed ? "the server refused the stream" : "the stream dropped"), function(pointer, length) {
            Module._tenshot_database_stream_failed(stream, closed ? 1 : 0, pointer, length);
        });
    };
});

// Does nothing for a stream that is already closed. It also drops the object that carries the
// watch timer, so StopWatching has to be called first; afterwards the timer could no longer be
// found and would still fire.
EM_JS(void, CloseStream, (int stream), {
    var page = Module.tenshotDatabase;
    if (page && page.streams[stream]) { page.streams[stream].close(); delete page.streams[stream]; }
});

// Restarted by every event; when it runs out the stream has gone quiet for too long.
EM_JS(void, WatchStream, (int stream, int milliseconds), {
    var page = Module.tenshotDatabase;
    var source = page.streams[stream];
    if (!source) return;
    clearTimeout(source.tenshotWatch);
    source.tenshotWatch = setTimeout(function() { Module._tenshot_database_stream_stalled(stream); }, milliseconds);
});

// Clears the timer but leaves the stream open; the next WatchStream call starts a new one.
EM_JS(void, StopWatching, (int stream), {
    var page = Module.tenshotDatabase;
    if (page && page.streams[stream]) clearTimeout(page.streams[stream].tenshotWatch);
});

// Fits a size or a duration into the int that JavaScript takes. A limit of 3000000000 becomes
// 2147483647 instead of turning negative; that is also the longest delay setTimeout can hold.
int Clamp(std::size_t value) { return value > 0x7fffffff ? 0x7fffffff : static_cast<int>(value); }

// The timer's pointer argument carries the stream's number itself, not an address, so there is
// nothing to free and nothing that can dangle if the stream goes first.
void RetryDue(void* stream) {
    if (current != nullptr) current->OnRetryDue(static_cast<int>(reinterpret_cast<std::intptr_t>(stream)));
}

// Passes the number on in the same way as RetryDue.
void DeliveryDue(void* stream) {
    if (current != nullptr) current->OnDeliveryDue(static_cast<int>(reinterpret_cast<std::intptr_t>(stream)));
}

}  // namespace

std::unique_ptr<FetchDatabase> FetchDatabase::Create(const RestDatabaseSettings& settings,
                                                     Engine::MainThreadQueue& tasks, std::string& problem) {
    // On failure Parse fills in the problem, and no database is made.
    auto address = DatabaseAddress::Parse(settings.baseUrl, settings.token, problem);
    if (!address) return nullptr;
    return std::unique_ptr<FetchDatabase>(new FetchDatabase(std::move(*address), settings, tasks));
}

FetchDatabase::FetchDatabase(DatabaseAddress address, const RestDatabaseSettings& settings,
                             Engine::MainThreadQueue& tasks)
    : address(std::move(address)), settings(settings), tasks(tasks) {
    // Has to run before any read or stream starts, as those functions use the page object it
    // creates. A second call leaves an existing object, and the streams in it, alone.
    SetUpPage();
    current = this;
}

FetchDatabase::~FetchDatabase() {
    // Timers and streams live in the browser and would outlast this object, so each is stopped by
    // hand. Reads under way are not aborted; their answers find no current database, or no entry
    // with their number.
    for (auto& [id, stream] : streams) {
        StopWatching(id);
        CloseStream(id);
        if (stream->retryTimer != 0) emscripten_clear_timeout(stream->retryTimer);
        StopDeliveryTimer(*stream);
    }
    *alive = false;
    // A newer database may have taken over the callbacks, and it must keep them.
    if (current == this) current = nullptr;
}

void FetchDatabase::ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
    // A node that a stream keeps up to date is not downloaded a second time: its value is the one the
    // stream last handed on, answered from the queue as a download would be. After an error the
    // stream has handed nothing on until it hears the node again, and the read goes to the database.
    for (const auto& [streamId, stream] : streams) {
        // Fail clears delivered, so a stream in trouble does not answer with a value that may be
        // out of date.
        if (!stream->delivered || !stream->lastDelivered || stream->node.Path() != node.Path()) continue;
        tasks.Post([life = std::weak_ptr<bool>(alive), onValue = std::move(onValue), key = node.Key(),
                    json = stream->lastDelivered] {
            if (!life.expired() && onValue) onValue(DataSnapshot(key, json));
        });
        return;
    }
    // Reads and listeners draw from the same counter, so a number is never shared between the two.
    const int id = nextRequest++;
    reads.emplace(id, Read{node, std::move(onValue), std::move(onError)});
    // The address is a temporary string. JavaScript copies it before StartRead returns, so the
    // pointer is not needed later.
    StartRead(id, address.NodeUrl(node.Path()).c_str(), Clamp(settings.maxBytes),
              Clamp(static_cast<std::size_t>(settings.connectTimeout.count())));
}

void FetchDatabase::OnReadDone(int request, bool ok, std::string text) {
    auto found = reads.find(request);
    if (found == reads.end()) return;
    // Taken out of the map first, so a second report for the same request finds nothing and the
    // handlers are answered at most once.
    Read read = std::move(found->second);
    reads.erase(found);
    std::string failure;
    std::string json;
    if (ok) {
        // The same bounds as every reader of outside JSON.
        try {
            std::string storage;
            const std::string_view bounded = Engine::Storage::JsonText::Prepare(text, storage);
            // Checks the syntax without building a tree, since the snapshot is given the text
            // itself.
            if (nlohmann::json::accept(bounded)) {
                json = std::string(bounded);
            } else {
                failure = "the answer is not JSON";
            }
        } catch (const Engine::Storage::JsonError& error) {
            failure = std::string("the answer is not JSON within bounds: ") + error.what();
        }
    } else {
        failure = std::move(text);
    }
    if (!failure.empty()) {
        // The same scrubbed message goes to the log and to the handler, so neither sees the raw
        // text.
        failure = address.Scrub("reading " + address.NodeUrlForLog(read.node.Path()) + ": " + failure);
        Engine::Log::Warning(failure);
    }
    // An empty failure marks success. The task owns the read's handlers by now, so it needs
    // nothing from the database except the proof that it still lives.
    tasks.Post([life = std::weak_ptr<bool>(alive), read = std::move(read), json = std::move(json), failure] {
        if (life.expired()) return;
        if (failure.empty()) {
            if (read.onValue) read.onValue(DataSnapshot(read.node.Key(), json));
        } else if (read.onError) {
            read.onError(DatabaseError(failure));
        }
    });
}

Database::ListenerId FetchDatabase::Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
    const int id = nextRequest++;
    auto stream = std::make_unique<Stream>(node, std::move(onValue), std::move(onError), settings);
    // Taken before the move below, which leaves the local pointer empty.
    Stream& opened = *stream;
    streams.emplace(id, std::move(stream));
    // While the page holds its streams this opens nothing; the listener stays registered and LetGo
    // opens it.
    Open(id, opened);
    return static_cast<ListenerId>(id);
}

// Cancels the listener's timers as well as its stream. Values and errors already queued look the
// number up again when they run, so they are dropped once the entry is erased.
void FetchDatabase::Unlisten(ListenerId listener) {
    const int id = static_cast<int>(listener);
    auto found = streams.find(id);
    if (found == streams.end()) return;
    StopWatching(id);
    CloseStream(id);
    if (found->second->retryTimer != 0) emscripten_clear_timeout(found->second->retryTimer);
    StopDeliveryTimer(*found->second);
    streams.erase(found);
}

// Only a change of state acts. A repeated release would otherwise open streams that are already
// open.
void FetchDatabase::SetHeldByPage(bool held) {
    if (held == heldByPage) return;
    heldByPage = held;
    if (current == nullptr) return;
    if (held) {
        current->Hold();
    } else {
        current->LetGo();
    }
}

// Closes the connections but keeps the listeners, their copies and their retry and delivery
// timers. A change gathered before the hold can therefore still be handed on during it.
void FetchDatabase::Hold() {
    for (auto& [id, stream] : streams) {
        StopWatching(id);
        CloseStream(id);
    }
}

// A stream still waiting out its retry (after a failure or a flood) keeps waiting; its timer opens it.
void FetchDatabase::LetGo() {
    for (auto& [id, stream] : streams) {
        // Zero means no retry is pending. That includes a retry that came due during the hold,
        // because Open zeroes the timer before it checks for the hold.
        if (stream->retryTimer == 0) Open(id, *stream);
    }
}

// Starts a connection from a clean state. The last delivered value is kept on purpose: if the new
// stream begins with the same value, Deliver does not repeat it.
void FetchDatabase::Open(int id, Stream& stream) {
    stream.retryTimer = 0;
    // Opened when the page lets go.
    if (heldByPage) return;
    // Half an event left over from the old connection must not be joined to the first text of the
    // new one.
    stream.parser.Reset();
    stream.heardEvent = false;
    StopDeliveryTimer(stream);
    stream.pacer.Restart();
    stream.openedAt = std::chrono::steady_clock::now();
    OpenStream(id, address.NodeUrl(stream.node.Path()).c_str(), Clamp(settings.maxBytes));
    // Watched from the start, so a connection that never opens is also caught as stalled.
    WatchStream(id, Clamp(static_cast<std::size_t>(settings.stallTimeout.count())));
}

void FetchDatabase::OnStreamOpen(int id) {
    // Also reached when the browser has reconnected by itself, which gives the new connection the
    // full quiet time.
    if (streams.count(id) != 0) WatchStream(id, Clamp(static_cast<std::size_t>(settings.stallTimeout.count())));
}

void FetchDatabase::OnStreamEvent(int id, const std::string& kind, const std::string& data) {
    auto found = streams.find(id);
    if (found == streams.end()) return;
    Stream& stream = *found->second;
    // Any event counts as a sign of life, keep-alives included, so this comes before the kind is
    // looked at.
    WatchStream(id, Clamp(static_cast<std::size_t>(settings.stallTimeout.count())));
    if (kind == "too-large") {
        Retry(id, stream, "the stream sent an event larger than " + std::to_string(settings.maxBytes) + " bytes", false);
        return;
    }
    // The event goes through the same parser as on the desktop, written back as the stream's own text.
    std::string text = "event: " + kind + "\n";
    // Each line of the data needs its own "data: " prefix, or the parser would take the second
    // line for a field of its own. Data "a\nb" becomes "data: a\ndata: b\n", and empty data still
    // gives one empty data line.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = data.find('\n', start);
        text += "data: " + data.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The blank line ends the event; without it the parser would wait for more.
    text += "\n";
    using Kind = StreamEvent::Kind;
    for (StreamEvent& event : stream.parser.Feed(text)) {
        switch (event.kind) {
            case Kind::Put:
                if (event.wholeText) {
                    stream.value.PutText(std::move(*event.wholeText));
                } else {
                    stream.value.Put(event.path, std::move(event.data));
                }
                break;
            case Kind::Patch: stream.value.Patch(event.path, event.data); break;
            // Retry closes the stream, so handling stops here. The stream's copy is left as it is
            // until the next connection brings the whole node.
            case Kind::Cancel: Retry(id, stream, "the database cancelled the listener: " + event.message, false); return;
            case Kind::AuthRevoked: Retry(id, stream, "the database revoked the access: " + event.message, false); return;
            // The copy may have missed a change; a fresh stream starts over with the whole value.
            case Kind::Malformed: Retry(id, stream, "the stream sent " + event.message, false); return;
            // Neither kind changes the node, so nothing is paced and heardEvent stays unset.
            case Kind::KeepAlive:
            case Kind::Other: continue;
        }
        stream.heardEvent = true;
        PaceChange(id, stream);
        return;
    }
}

// Decides whether a change is handed on now, gathered for later, or taken as part of a flood. The
// copy already holds the change, so gathering needs only a timer: whatever the copy holds when it
// fires is delivered.
void FetchDatabase::PaceChange(int id, Stream& stream) {
    const auto now = std::chrono::steady_clock::now();
    // A stream that follows a flood has to last a whole flood window before the flood is
    // forgotten. Until then the backoff is not reset, so repeated floods lead to longer waits
    // instead of a quick loop of reconnecting.
    if (stream.floodedLast && now - stream.openedAt >= settings.pacing.floodWindow) stream.floodedLast = false;
    if (!stream.floodedLast) stream.backoff.Succeeded();
    switch (stream.pacer.Changed(now, 1)) {
        case ChangePacer::Step::Flood:
            stream.floodedLast = true;
            StopWatching(id);
            CloseStream(id);
            // The change that tipped the limit is not delivered, and Fail is not called: the
            // handler hears no error, and reads are still answered with the last delivered value.
            StopDeliveryTimer(stream);
            // What was handed on so far is still a whole value; the next stream brings it afresh.
            Engine::Log::Warning(address.Scrub("listening to " + address.NodeUrlForLog(stream.node.Path()) +
                                               ": more than " + std::to_string(settings.pacing.floodLimit) +
                                               " changes within " + std::to_string(settings.pacing.floodWindow.count()) +
                                               " ms, dropping the stream and connecting again later"));
            ScheduleRetry(id, stream);
            return;
        case ChangePacer::Step::Deliver:
            stream.pacer.Delivered(now);
            Deliver(id, stream);
            return;
        case ChangePacer::Step::Hold:
            // One timer serves all changes gathered meanwhile. Starting another for each change
            // would deliver more often than the pacing allows.
            if (stream.deliveryTimer == 0) {
                stream.deliveryTimer = emscripten_set_timeout(&DeliveryDue, static_cast<double>(settings.pacing.gap.count()),
                                                              reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
            }
            return;
    }
}

void FetchDatabase::OnDeliveryDue(int id) {
    auto found = streams.find(id);
    if (found == streams.end()) return;
    Stream& stream = *found->second;
    // Cleared first, since this timer is spent; otherwise the next held change would believe one
    // was still running and would never be delivered.
    stream.deliveryTimer = 0;
    if (!stream.pacer.Gathered()) return;
    const auto now = std::chrono::steady_clock::now();
    if (!stream.pacer.Due(now)) {
        // A timer that fired a moment early looks again shortly.
        stream.deliveryTimer = emscripten_set_timeout(&DeliveryDue, 10.0, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
        return;
    }
    stream.pacer.Delivered(now);
    Deliver(id, stream);
}

// Zero stands for no timer, so this can be called whether or not one is running.
void FetchDatabase::StopDeliveryTimer(Stream& stream) {
    if (stream.deliveryTimer != 0) emscripten_clear_timeout(stream.deliveryTimer);
    stream.deliveryTimer = 0;
}

void FetchDatabase::OnStreamFailed(int id, bool closed, const std::string& why) {
    auto found = streams.find(id);
    if (found == streams.end()) return;
    Stream& stream = *found->second;
    // A stream that worked and dropped is opened again by the browser; one the server refused is
    // retried here after the growing wait.
    if (!closed) {
        // A drop after a change was heard stays silent, as the browser usually restores it. The
        // watch timer keeps running, so a stream that does not come back in time is closed and
        // retried by OnStreamStalled.
        if (!stream.heardEvent) Fail(id, stream, "no stream: " + why);
        return;
    }
    Retry(id, stream, "no stream: " + why, false);
}

void FetchDatabase::OnStreamStalled(int id) {
    auto found = streams.find(id);
    if (found == streams.end()) return;
    // Quiet only when this connection had brought a change; one that never did is reported to the
    // handler as an error.
    Retry(id, *found->second, "the stream went quiet", found->second->heardEvent);
}

// Closes the stream and opens it again after the backoff's delay. When quietly is set the handler
// is told nothing and the last value still answers reads; otherwise Fail reports the reason.
void FetchDatabase::Retry(int id, Stream& stream, const std::string& why, bool quietly) {
    StopWatching(id);
    CloseStream(id);
    if (quietly) {
        Engine::Log::Info(address.Scrub("listening to " + address.NodeUrlForLog(stream.node.Path()) + ": " + why +
                                        ", connecting again"));
    } else {
        Fail(id, stream, why);
    }
    // A change still being gathered is dropped with its timer; the next stream starts with the
    // whole node and so includes it.
    StopDeliveryTimer(stream);
    ScheduleRetry(id, stream);
}

void FetchDatabase::ScheduleRetry(int id, Stream& stream) {
    const auto delay = stream.backoff.NextDelay();
    // The timer's handle is kept so that Unlisten and the destructor can cancel it, and so that
    // LetGo can see that a retry is pending.
    stream.retryTimer = emscripten_set_timeout(&RetryDue, static_cast<double>(delay.count()),
                                               reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
}

void FetchDatabase::OnRetryDue(int id) {
    auto found = streams.find(id);
    if (found != streams.end()) Open(id, *found->second);
}

void FetchDatabase::Deliver(int id, Stream& stream) {
    // Shared with the copy itself, so the node's text is held once.
    std::shared_ptr<const std::string> text = stream.value.Shared();
    // A reconnect sends the whole node again even when nothing changed. If 5 was delivered and 5
    // arrives again, nothing is posted, unless Fail has cleared delivered in between.
    if (stream.delivered && stream.lastDelivered && *text == *stream.lastDelivered) return;
    stream.delivered = true;
    stream.lastDelivered = text;
    // The task carries the number rather than a reference to the stream, because Unlisten may
    // erase the stream before the task runs.
    tasks.Post([this, life = std::weak_ptr<bool>(alive), id, key = stream.node.Key(), text = std::move(text)] {
        if (life.expired()) return;
        auto found = streams.find(id);
        if (found == streams.end()) return;
        // Copied because the handler may call Unlisten on its own listener, which would destroy
        // the stored function while it is running.
        const ValueHandler onValue = found->second->onValue;
        if (onValue) onValue(DataSnapshot(key, text));
    });
}

void FetchDatabase::Fail(int id, Stream& stream, const std::string& what) {
    const std::string message =
        address.Scrub("listening to " + address.NodeUrlForLog(stream.node.Path()) + ": " + what);
    Engine::Log::Warning(message);
    // After an error the handler hears the value again, even when it did not change.
    stream.delivered = false;
    tasks.Post([this, life = std::weak_ptr<bool>(alive), id, message] {
        if (life.expired()) return;
        auto found = streams.find(id);
        if (found == streams.end()) return;
        // A copy for the same reason as in Deliver: the handler may remove its own listener.
        const ErrorHandler onError = found->second->onError;
        if (onError) onError(DatabaseError(message));
    });
}

}  // namespace Services::Database

extern "C" {

// The browser follows redirects by itself and shows only where they ended; that address must keep
// the same rule as the first one.
EMSCRIPTEN_KEEPALIVE int tenshot_database_may_answer(const char* bytes, int length) {
    // Required by the call but not passed on; the page uses its own wording for a refused
    // redirect.
    std::string problem;
    return Services::Database::DatabaseAddress::MayConnectTo(std::string(bytes, static_cast<std::size_t>(length)),
                                                             problem)
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void tenshot_database_read_done(int request, int ok, const char* bytes, int length) {
    if (Services::Database::current == nullptr) return;
    // The bytes are copied into a string here, because the page frees its buffer as soon as this
    // function returns.
    Services::Database::current->OnReadDone(request, ok != 0, std::string(bytes, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void tenshot_database_event(int stream, const char* kind, const char* bytes, int length) {
    if (Services::Database::current == nullptr) return;
    // The kind is read up to its terminating zero, while the data goes by its length and may
    // contain zeros.
    Services::Database::current->OnStreamEvent(stream, kind, std::string(bytes, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void tenshot_database_stream_open(int stream) {
    if (Services::Database::current != nullptr) Services::Database::current->OnStreamOpen(stream);
}

EMSCRIPTEN_KEEPALIVE void tenshot_database_stream_failed(int stream, int closed, const char* bytes, int length) {
    if (Services::Database::current == nullptr) return;
    Services::Database::current->OnStreamFailed(stream, closed != 0, std::string(bytes, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void tenshot_database_stream_stalled(int stream) {
    if (Services::Database::current != nullptr) Services::Database::current->OnStreamStalled(stream);
}

// Called by the page itself; it works without a database too, since the flag is remembered for the
// next one.
EMSCRIPTEN_KEEPALIVE void tenshot_database_hold(int held) {
    Services::Database::FetchDatabase::SetHeldByPage(held != 0);
}

}  // extern "C"
