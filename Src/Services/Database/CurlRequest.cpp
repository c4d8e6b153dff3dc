/*
 * Carries out one HTTP request through libcurl's multi interface, in a loop on the calling thread.
 * Run configures the handle, resets the state of the run and calls Perform, which repeats
 * PerformOnce for each redirect it accepts. PerformOnce drives the transfer until Finish, a stall,
 * a stop or the idle hook gives a Result. Meanwhile the callbacks pass the body to TakeBody and
 * refresh lastActivity, from which Stalled judges. Stop touches only the atomic flag and the multi
 * handle's wakeup, so the rest of the state needs no lock.
 */
#include "Services/Database/CurlRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "Engine/Storage/BoundedJson.h"
#include "Services/Database/DatabaseAddress.h"
#include "Services/Network/CurlLibrary.h"

namespace Services::Database {

namespace {

constexpr long MaxRedirects = 5;

using Network::CurlLibrary;

// Only reached once a handle exists, so the library is open.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

// libcurl calls these on the thread inside Run.
struct CurlCallbacks {
    // libcurl takes any return other than the number of bytes it gave as a write error and ends
    // the transfer. Finish then sees `refused` and reports Refused instead of that error.
    static std::size_t Body(char* data, std::size_t size, std::size_t count, void* user) {
        auto& request = *static_cast<CurlRequest*>(user);
        const std::size_t bytes = size * count;
        request.lastActivity = std::chrono::steady_clock::now();
        return request.TakeBody(std::string_view(data, bytes)) ? bytes : 0;
    }

    // Headers are not kept, but they count as activity, so an answer still sending headers is no
    // stall. Returning less than the full size would end the transfer.
    static std::size_t Header(char*, std::size_t size, std::size_t count, void* user) {
        static_cast<CurlRequest*>(user)->lastActivity = std::chrono::steady_clock::now();
        return size * count;
    }

    // Also called while libcurl is busy inside one step (resolving, connecting), so a stop or a
    // stall ends the transfer there too.
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto& request = *static_cast<CurlRequest*>(user);
        return request.stopRequested.load() || request.Stalled() ? 1 : 0;
    }
};

CurlRequest::CurlRequest(Options options) : options(std::move(options)) {
    // Without the library both handles stay null. The destructor and Stop then never reach Curl(),
    // which would dereference null, and Run reports CurlLibrary::Problem().
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) return;
    easy = curl->easyInit();
    multi = curl->multiInit();
}

CurlRequest::~CurlRequest() {
    if (easy != nullptr) Curl().easyCleanup(Easy(easy));
    if (multi != nullptr) Curl().multiCleanup(Multi(multi));
    if (headers != nullptr) Curl().slistFreeAll(static_cast<curl_slist*>(headers));
}

void CurlRequest::Stop() {
    // The flag is set before the wakeup, so the loop in PerformOnce finds it as soon as multiPoll
    // returns. It is never cleared: later calls of Run return Stopped as well.
    stopRequested = true;
    if (multi != nullptr) Curl().multiWakeup(Multi(multi));
}

CurlRequest::Result CurlRequest::Run(const BodySink& bodySink, IdleHook onIdle) {
    if (stopRequested) return {Outcome::Stopped, 0, {}, {}};
    if (!CurlLibrary::Get()) return {Outcome::Failed, 0, CurlLibrary::Problem(), {}};
    if (easy == nullptr || multi == nullptr || !Configure()) {
        return {Outcome::Failed, 0, "the transfer could not be set up", {}};
    }
    sink = &bodySink;
    idle = std::move(onIdle);
    refused = false;
    errorBody.clear();
    errorText[0] = '\0';
    // Starts the stall clock. The time left from construction or an earlier run could look like a
    // long silence and end the transfer at once.
    lastActivity = std::chrono::steady_clock::now();
    Result result = Perform();
    sink = nullptr;
    idle = nullptr;
    return result;
}

// Status 401 with the body {"error": "Permission denied"} gives "the database answered 401
// (Permission denied)"; a body without such a text adds nothing. Other outcomes return `failure`
// unchanged, which is empty for Finished, Refused and Stopped.
std::string CurlRequest::Describe(const Result& result) {
    if (result.outcome != Outcome::HttpError) return result.failure;
    std::string text = "the database answered " + std::to_string(result.status);
    // The database explains a refusal as {"error": "..."}.
    const auto body = Engine::Storage::BoundedJson::TryParse(result.errorBody);
    if (body && body->is_object() && body->contains("error") && (*body)["error"].is_string()) {
        text += " (" + (*body)["error"].get<std::string>() + ")";
    }
    return text;
}

bool CurlRequest::Configure() {
    CURL* handle = Easy(easy);
    const char* protocols = options.allowPlainHttp ? "http,https" : "https";
    const std::string accept = "Accept: " + options.accept;
    Curl().slistFreeAll(static_cast<curl_slist*>(headers));
    headers = Curl().slistAppend(nullptr, accept.c_str());
    if (headers == nullptr) return false;
    if (!options.lastEventId.empty()) {
        const std::string resume = "Last-Event-ID: " + options.lastEventId;
        // A failed append returns null and leaves the old list alone, so `headers` keeps that
        // list, for the destructor to free, until the append has succeeded.
        curl_slist* withId = Curl().slistAppend(static_cast<curl_slist*>(headers), resume.c_str());
        if (withId == nullptr) return false;
        headers = withId;
    }
    if (options.putBody) {
        curl_slist* withType = Curl().slistAppend(static_cast<curl_slist*>(headers), "Content-Type: application/json");
        if (withType == nullptr) return false;
        headers = withType;
    }
    // libcurl copies the URL but keeps plain pointers to the PUT body, the header list and the
    // error buffer, so all three are members that outlive the transfer. CURLOPT_POSTFIELDS alone
    // would send a POST; CURLOPT_CUSTOMREQUEST changes the verb to PUT. CURLOPT_NOSIGNAL keeps
    // libcurl from using signals, which suit a threaded program badly.
    const CURLcode codes[] = {
        Curl().easySetopt(handle, CURLOPT_URL, options.url.c_str()),
        options.putBody ? Curl().easySetopt(handle, CURLOPT_CUSTOMREQUEST, "PUT")
                        : Curl().easySetopt(handle, CURLOPT_HTTPGET, 1L),
        options.putBody ? Curl().easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.putBody->size()))
                        : CURLE_OK,
        options.putBody ? Curl().easySetopt(handle, CURLOPT_POSTFIELDS, options.putBody->c_str()) : CURLE_OK,
        Curl().easySetopt(handle, CURLOPT_NOSIGNAL, 1L),
        Curl().easySetopt(handle, CURLOPT_PROTOCOLS_STR, protocols),
        Curl().easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols),
        // Redirects are followed by Perform, which checks each one first.
        Curl().easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L),
        Curl().easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L),
        Curl().easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L),
        Curl().easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count())),
        Curl().easySetopt(handle, CURLOPT_TCP_KEEPALIVE, 1L),
        Curl().easySetopt(handle, CURLOPT_USERAGENT, "Tenshot"),
        Curl().easySetopt(handle, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers)),
        Curl().easySetopt(handle, CURLOPT_ERRORBUFFER, errorText),
        Curl().easySetopt(handle, CURLOPT_WRITEFUNCTION, &CurlCallbacks::Body),
        Curl().easySetopt(handle, CURLOPT_WRITEDATA, this),
        Curl().easySetopt(handle, CURLOPT_HEADERFUNCTION, &CurlCallbacks::Header),
        Curl().easySetopt(handle, CURLOPT_HEADERDATA, this),
        Curl().easySetopt(handle, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::Progress),
        Curl().easySetopt(handle, CURLOPT_XFERINFODATA, this),
        Curl().easySetopt(handle, CURLOPT_NOPROGRESS, 0L),
    };
    for (const CURLcode code : codes) {
        if (code != CURLE_OK) return false;
    }
    return !options.allowPlainHttp || Curl().easySetopt(handle, CURLOPT_NOPROXY, "*") == CURLE_OK;
}

CurlRequest::Result CurlRequest::Perform() {
    for (long redirects = 0;; ++redirects) {
        Result result = PerformOnce();
        if (result.outcome != Outcome::HttpError || result.status < 300 || result.status >= 400) return result;
        if (options.putBody) return result;
        char* location = nullptr;
        // libcurl gives the target as an absolute address even when Location was relative, and
        // null when there was none. Such an answer, a 304 for instance, goes back to the caller as
        // HttpError.
        if (Curl().easyGetinfo(Easy(easy), CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
            return result;
        }
        // libcurl would follow any Location; the database may only send us where we could have gone.
        const std::string target = location;
        std::string problem;
        if (!DatabaseAddress::MayConnectTo(target, problem)) {
            return {Outcome::Failed, result.status, "a redirect was refused: " + problem, {}};
        }
        // The count starts at 0, so five redirects are followed and a sixth redirect answer ends
        // here as Failed.
        if (redirects == MaxRedirects) {
            return {Outcome::Failed, result.status, "more than " + std::to_string(MaxRedirects) + " redirects", {}};
        }
        if (Curl().easySetopt(Easy(easy), CURLOPT_URL, target.c_str()) != CURLE_OK) {
            return {Outcome::Failed, result.status, "the redirect could not be followed", {}};
        }
        errorBody.clear();
        errorText[0] = '\0';
        lastActivity = std::chrono::steady_clock::now();
    }
}

CurlRequest::Result CurlRequest::PerformOnce() {
    if (Curl().multiAddHandle(Multi(multi), Easy(easy)) != CURLM_OK) {
        return {Outcome::Failed, 0, "the transfer could not be started", {}};
    }
    Result result;
    bool done = false;
    while (!done) {
        if (stopRequested) {
            result = {Outcome::Stopped, 0, {}, {}};
            break;
        }
        int running = 0;
        if (Curl().multiPerform(Multi(multi), &running) != CURLM_OK) {
            result = {Outcome::Failed, 0, "the transfer failed", {}};
            break;
        }
        int left = 0;
        // The result is read inside this loop because removing the easy handle below makes the
        // message invalid.
        while (CURLMsg* message = Curl().multiInfoRead(Multi(multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            result = Finish(message->data.result);
            done = true;
        }
        if (done) break;
        if (Stalled()) {
            result = {Outcome::Failed, 0, "no data for " + std::to_string(options.stallTimeout.count()) + " ms", {}};
            break;
        }
        // Waits at most 100 ms for network activity, so the stop, stall and idle checks come round
        // even on a silent connection. The wakeup from Stop ends the wait early.
        Curl().multiPoll(Multi(multi), nullptr, 0, static_cast<int>(PollTime.count()), nullptr);
        if (idle && !idle()) {
            refused = true;
            result = {Outcome::Refused, 0, {}, {}};
            break;
        }
    }
    // Once the handle is added, each way out of the loop passes here. It must be detached before
    // Perform can add it again for a redirect.
    Curl().multiRemoveHandle(Multi(multi), Easy(easy));
    return result;
}

CurlRequest::Result CurlRequest::Finish(int code) {
    // The order matters: a stop or a refusal inside a callback also reaches this method as a
    // libcurl error code, and would be reported as Failed if the code were looked at first.
    if (stopRequested) return {Outcome::Stopped, 0, {}, {}};
    if (refused) return {Outcome::Refused, 0, {}, {}};
    if (code == CURLE_ABORTED_BY_CALLBACK && Stalled()) {
        return {Outcome::Failed, 0, "no data for " + std::to_string(options.stallTimeout.count()) + " ms", {}};
    }
    if (code != CURLE_OK) {
        std::string failure = Curl().easyStrerror(static_cast<CURLcode>(code));
        if (errorText[0] != '\0') failure += std::string(": ") + errorText;
        return {Outcome::Failed, 0, failure, {}};
    }
    long status = 0;
    Curl().easyGetinfo(Easy(easy), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status < 300) return {Outcome::Finished, status, {}, {}};
    return {Outcome::HttpError, status, {}, errorBody};
}

bool CurlRequest::TakeBody(std::string_view chunk) {
    long status = 0;
    Curl().easyGetinfo(Easy(easy), CURLINFO_RESPONSE_CODE, &status);
    // The body of a redirect that is followed is not the answer.
    if (status >= 300 && status < 400 && !options.putBody) return true;
    if (status < 200 || status >= 300) {
        // With 65,000 bytes kept, `room` is 536 and the rest of the chunk is dropped. The return
        // is still true, so the transfer runs to its end and is reported with its status, not as a
        // write error.
        const std::size_t room = MaxErrorBodyBytes - std::min(errorBody.size(), MaxErrorBodyBytes);
        errorBody.append(chunk.substr(0, room));
        return true;
    }
    if (!(*sink)(chunk)) {
        refused = true;
        return false;
    }
    return true;
}

bool CurlRequest::Stalled() const {
    // With the default timeout, a silence of exactly 90,000 ms is not yet a stall. The steady
    // clock keeps changes of the system time out of the measure.
    return std::chrono::steady_clock::now() - lastActivity > options.stallTimeout;
}

}  // namespace Services::Database
