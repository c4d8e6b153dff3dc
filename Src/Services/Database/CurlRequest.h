#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Services::Database {

// One request over libcurl (a GET, or a PUT with a JSON body), run on the calling thread until it
// ends, stalls or is stopped from another thread. Certificates and host names are always verified;
// redirects of a GET are followed, up to five, each only when its address passes the same rule as the
// first (DatabaseAddress::MayConnectTo), and to plain http only when plain http was allowed for this
// request. A PUT goes only to the address it was given: a redirect is its answer.
class CurlRequest {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr std::size_t MaxErrorBodyBytes = 64 * 1024;

    struct Options {
        std::string url;
        std::string accept = "application/json";
        // Only for a database on this machine, which is then also reached without any proxy.
        bool allowPlainHttp = false;
        Milliseconds connectTimeout{10000};
        // No byte at all for this long, headers included, and the transfer counts as dead.
        Milliseconds stallTimeout{90000};
        // With a body, the request is a PUT of that JSON text.
        std::optional<std::string> putBody;
        // Sent as Last-Event-ID when not empty: where an event stream should go on from.
        std::string lastEventId;
    };

    enum class Outcome {
        Finished,   // a 2xx answer whose body ended
        HttpError,  // the server answered with another status
        Failed,     // no answer: connection, TLS, stall or transfer failure
        Refused,    // the body sink asked to stop
        Stopped,    // Stop was called
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        long status = 0;
        std::string failure;    // libcurl's words; may quote the address, so scrub before showing
        std::string errorBody;  // the start of the body of an HttpError answer, at most MaxErrorBodyBytes
    };

    // Receives the body of a 2xx answer chunk by chunk; false ends the transfer as Refused.
    using BodySink = std::function<bool(std::string_view chunk)>;
    // Called between reads from the network, at least every PollTime while the transfer runs; false
    // ends the transfer as Refused, as the sink's false does.
    using IdleHook = std::function<bool()>;
    static constexpr Milliseconds PollTime{100};

    explicit CurlRequest(Options options);
    ~CurlRequest();
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    Result Run(const BodySink& sink, IdleHook onIdle = {});
    // Words for a Failed or HttpError result, with the server's own reason when it gave one.
    static std::string Describe(const Result& result);
    // Safe from any thread, before or during Run; Run then returns Stopped within moments.
    void Stop();

private:
    friend struct CurlCallbacks;

    bool Configure();
    Result Perform();
    Result PerformOnce();
    Result Finish(int code);
    bool TakeBody(std::string_view chunk);
    bool Stalled() const;

    Options options;
    void* easy = nullptr;   // CURL*, kept out of this header
    void* multi = nullptr;  // CURLM*
    void* headers = nullptr;  // curl_slist*
    std::atomic<bool> stopRequested{false};
    const BodySink* sink = nullptr;
    IdleHook idle;
    bool refused = false;
    std::string errorBody;
    std::chrono::steady_clock::time_point lastActivity;
    char errorText[256] = {};
};

}  // namespace Services::Database
