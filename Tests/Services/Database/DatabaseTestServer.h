#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// A stand-in for the hosted database on 127.0.0.1, for the length of one test. Each path is told
// what to do: answer, redirect, hang, or serve an event stream that the test feeds as it goes. Any
// request that waits (a stream, a hang) ends when the server is destroyed, and at the latest after
// MaxWait, so the server always stops by itself.
class DatabaseTestServer {
public:
    static constexpr std::chrono::seconds MaxWait{10};

    struct Request {
        std::string path;
        std::string accept;
        bool hasAuth = false;
        std::string auth;
        std::string lastEventId;  // the Last-Event-ID header, empty without one
    };

    DatabaseTestServer() : server(std::make_unique<httplib::Server>()) { Begin(); }
    // Speaks HTTPS with this certificate, which no client trusts.
    DatabaseTestServer(const std::string& certificatePath, const std::string& keyPath)
        : server(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())), scheme("https") {
        Begin();
    }

    ~DatabaseTestServer() {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        server->stop();
        thread.join();
    }

    DatabaseTestServer(const DatabaseTestServer&) = delete;
    DatabaseTestServer& operator=(const DatabaseTestServer&) = delete;

    std::string BaseUrl() const { return scheme + "://127.0.0.1:" + std::to_string(port); }

    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex);
        routes[path] = Route{Kind::Answer, status, std::move(body), {}};
    }

    // Answers with `status` and a Location of `target` plus the request's own query.
    // A plain answer for requests that do not ask for an event stream, so one node can be both read
    // once and listened to.
    void AnswerReads(const std::string& path, std::string body) {
        std::lock_guard lock(mutex);
        readAnswers[path] = std::move(body);
    }

    void Redirect(const std::string& path, int status, std::string target) {
        std::lock_guard lock(mutex);
        routes[path] = Route{Kind::Redirect, status, std::move(target), {}};
    }

    // Takes the request and never answers it.
    void Hang(const std::string& path) {
        std::lock_guard lock(mutex);
        routes[path] = Route{Kind::Hang, 0, {}, {}};
    }

    // Every connection to `path` becomes an event stream that starts with the next of `openings`
    // (the last one again once they are used up) and then carries whatever Send passes on. Unless
    // `silent`, an idle stream gets a comment line now and then: that is how the server notices a
    // client that went away.
    void Stream(const std::string& path, std::vector<std::string> openings, bool silent = false) {
        std::lock_guard lock(mutex);
        routes[path] = Route{silent ? Kind::SilentStream : Kind::Stream, 200, {}, std::move(openings)};
    }

    // A stream connection to `path` that asks to go on after event `id` (Last-Event-ID) starts with
    // `text` instead of the next opening; empty text: nothing new.
    void Resume(const std::string& path, const std::string& id, std::string text) {
        std::lock_guard lock(mutex);
        resumes[path][id] = std::move(text);
    }

    // Every stream to `path` ends, properly, right after its opening text: a server that closes
    // its streams.
    void CloseStreamsAfterOpening(const std::string& path) {
        std::lock_guard lock(mutex);
        closingPaths.push_back(path);
    }

    // The bytes of every answer's body and every stream's events written so far.
    std::size_t BytesSent() const {
        std::lock_guard lock(mutex);
        return bytesSent;
    }

    // Writes `text` to every stream open now.
    void Send(const std::string& text) {
        {
            std::lock_guard lock(mutex);
            for (const auto& channel : channels) channel->pending += text;
        }
        changed.notify_all();
    }

    // Cuts every stream open now, after what was already sent to it, without a proper end.
    void DropStreams() {
        {
            std::lock_guard lock(mutex);
            for (const auto& channel : channels) channel->drop = true;
        }
        changed.notify_all();
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    std::size_t OpenStreams() const {
        std::lock_guard lock(mutex);
        return channels.size();
    }

private:
    enum class Kind { Answer, Redirect, Hang, Stream, SilentStream };

    struct Route {
        Kind kind;
        int status;
        std::string text;
        std::vector<std::string> openings;
    };

    struct Channel {
        std::string pending;
        bool drop = false;
        bool endAfterOpening = false;
    };

    void Begin() {
        server->set_keep_alive_max_count(1);
        server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // stop() has no effect before the accept loop runs, so wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back({request.path, request.get_header_value("Accept"), request.has_param("auth"),
                            request.get_param_value("auth"), request.get_header_value("Last-Event-ID")});
        const auto read = readAnswers.find(request.path);
        if (read != readAnswers.end() && request.get_header_value("Accept").find("text/event-stream") == std::string::npos) {
            bytesSent += read->second.size();
            response.status = 200;
            response.set_content(read->second, "application/json");
            return;
        }
        const auto found = routes.find(request.path);
        if (found == routes.end()) {
            response.status = 404;
            response.set_content(R"({"error":"no such path"})", "application/json");
            return;
        }
        Route& route = found->second;
        switch (route.kind) {
            case Kind::Answer:
                bytesSent += route.text.size();
                response.status = route.status;
                response.set_content(route.text, "application/json");
                return;
            case Kind::Redirect: {
                const auto query = request.target.find('?');
                response.status = route.status;
                response.set_header("Location",
                                    route.text + (query == std::string::npos ? "" : request.target.substr(query)));
                return;
            }
            case Kind::Hang:
                changed.wait_for(lock, MaxWait, [this] { return closing; });
                response.status = 503;
                return;
            case Kind::Stream:
            case Kind::SilentStream:
                OpenStream(request, route, response);
                return;
        }
    }

    // Called with the mutex held.
    void OpenStream(const httplib::Request& request, Route& route, httplib::Response& response) {
        auto channel = std::make_shared<Channel>();
        const auto resumed = resumes[request.path].find(request.get_header_value("Last-Event-ID"));
        if (request.has_header("Last-Event-ID") && resumed != resumes[request.path].end()) {
            channel->pending = resumed->second;
        } else if (!route.openings.empty()) {
            channel->pending = route.openings.front();
            if (route.openings.size() > 1) route.openings.erase(route.openings.begin());
        }
        channels.push_back(channel);
        const auto opened = std::chrono::steady_clock::now();
        const bool silent = route.kind == Kind::SilentStream;
        channel->endAfterOpening = std::find(closingPaths.begin(), closingPaths.end(), request.path) != closingPaths.end();
        response.status = 200;
        response.set_chunked_content_provider(
            "text/event-stream",
            [this, channel, opened, silent](std::size_t, httplib::DataSink& sink) {
                std::unique_lock lock(mutex);
                if (channel->endAfterOpening) {
                    std::string text = std::move(channel->pending);
                    channel->pending.clear();
                    bytesSent += text.size();
                    lock.unlock();
                    if (!text.empty() && !sink.write(text.data(), text.size())) return false;
                    sink.done();
                    return true;
                }
                changed.wait_for(lock, std::chrono::milliseconds(50),
                                 [&] { return closing || channel->drop || !channel->pending.empty(); });
                std::string text = std::move(channel->pending);
                channel->pending.clear();
                bytesSent += text.size();
                if (text.empty() && (closing || channel->drop || std::chrono::steady_clock::now() - opened > MaxWait)) {
                    return false;
                }
                lock.unlock();
                if (text.empty() && !silent) text = ":\n";
                return text.empty() || sink.write(text.data(), text.size());
            },
            [this, channel](bool) {
                std::lock_guard lock(mutex);
                channels.erase(std::remove(channels.begin(), channels.end(), channel), channels.end());
            });
    }

    std::unique_ptr<httplib::Server> server;
    std::string scheme = "http";
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool closing = false;
    std::map<std::string, Route> routes;
    std::map<std::string, std::string> readAnswers;
    std::map<std::string, std::map<std::string, std::string>> resumes;
    std::vector<std::string> closingPaths;
    std::size_t bytesSent = 0;
    std::vector<Request> requests;
    std::vector<std::shared_ptr<Channel>> channels;
};

}  // namespace Testing
