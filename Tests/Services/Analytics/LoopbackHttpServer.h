#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

// An HTTP server on 127.0.0.1 for the lifetime of a test: it writes down every POST and PUT and
// answers with the status the test sets. Given a certificate and its key it speaks HTTPS instead.
// It stops in its destructor.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        std::string body;
        std::string authorization;
        std::string contentType;
        int status = 0;  // what the server answered
    };

    struct Certificate {
        std::string certificatePath;
        std::string keyPath;
    };

    LoopbackHttpServer() : server(std::make_unique<httplib::Server>()) { Begin(); }
    explicit LoopbackHttpServer(const Certificate& certificate)
        : server(std::make_unique<httplib::SSLServer>(certificate.certificatePath.c_str(), certificate.keyPath.c_str())),
          scheme("https") {
        Begin();
    }

    ~LoopbackHttpServer() {
        server->stop();
        thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }
    void SetStatus(int answer) { status = answer; }
    // What every answer carries from now on ("{}" unless set).
    void SetBody(std::string body) {
        std::lock_guard lock(mutex);
        answerBody = std::move(body);
    }

    // What a GET answers, with status 200; a realtime database answers "null" for a missing node.
    // GET requests are counted apart, so the recorded requests stay the ones that send something.
    void SetGetBody(std::string body) {
        std::lock_guard lock(mutex);
        getBody = std::move(body);
    }
    int GetCount() const { return getCount.load(); }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    // True once at least `count` requests have arrived; gives up after `timeout`.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Requests().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Requests().size() >= count;
    }

private:
    void Begin() {
        const auto record = [this](const httplib::Request& request, httplib::Response& response) {
            response.status = status.load();
            Record(request, response.status);
            std::lock_guard lock(mutex);
            response.set_content(answerBody, "application/json");
        };
        server->Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            ++getCount;
            std::lock_guard lock(mutex);
            response.set_content(getBody, "application/json");
        });
        server->Post(".*", record);
        server->Put(".*", record);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // stop() has no effect before the accept loop runs, so wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Record(const httplib::Request& request, int answer) {
        std::lock_guard lock(mutex);
        requests.push_back(Request{request.method, request.path,
                                   {request.params.begin(), request.params.end()}, request.body,
                                   request.get_header_value("Authorization"), request.get_header_value("Content-Type"), answer});
    }

    std::unique_ptr<httplib::Server> server;
    std::string scheme = "http";
    int port = 0;
    std::atomic<int> status{200};
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::string answerBody = "{}";
    std::atomic<int> getCount{0};
    std::string getBody = "null";
    std::thread thread;
};

}  // namespace Testing
