/*
 * Fetches one database node over HTTP on a worker thread and hands the caller either checked JSON
 * text or an error message. The constructor starts Run, which publishes its request in `current`,
 * collects the body, checks it and calls one of the two callbacks. `stopping` and `current` are
 * shared with the destructor under the mutex, so a transfer can be cut short from outside.
 */
#include "Services/Database/NodeReader.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Services/Database/CurlRequest.h"

namespace Services::Database {

NodeReader::NodeReader(const DatabaseAddress& address, const RestDatabaseSettings& settings,
                       DatabaseReference node, ValueCallback onValue, ErrorCallback onError)
    : address(address), settings(settings), node(std::move(node)), onValue(std::move(onValue)),
      onError(std::move(onError)) {
    worker = std::thread([this] { Run(); });
}

NodeReader::~NodeReader() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        if (current != nullptr) current->Stop();
    }
    // Joining here means a callback must not destroy its own reader, since a thread cannot join
    // itself.
    worker.join();
}

void NodeReader::Run() {
    CurlRequest request({address.NodeUrl(node.Path()), "application/json", address.IsPlainHttp(),
                         settings.connectTimeout, settings.stallTimeout, std::nullopt, {}});
    {
        // If the destructor ran first it found `current` null and stopped nothing, so the transfer
        // must not begin, or the join would wait for all of it.
        std::lock_guard lock(mutex);
        if (stopping) {
            done = true;
            return;
        }
        current = &request;
    }
    std::string body;
    const auto result = request.Run([&](std::string_view chunk) {
        // Checked before appending, so the body never exceeds the bound: with maxBytes 10 and 8
        // bytes held, a chunk of 2 is taken and one of 3 ends the transfer.
        if (body.size() + chunk.size() > settings.maxBytes) return false;
        body.append(chunk);
        return true;
    });
    {
        // `request` is local to this function, so the destructor must no longer reach it once Run
        // can return.
        std::lock_guard lock(mutex);
        current = nullptr;
    }
    using Outcome = CurlRequest::Outcome;
    if (result.outcome == Outcome::Finished) {
        // Checked here, with the bounds every reader keeps, so the main thread is never handed
        // text it cannot read.
        std::string storage;
        try {
            const std::string_view bounded = Engine::Storage::JsonText::Prepare(body, storage);
            if (nlohmann::json::accept(bounded)) {
                onValue(storage.empty() ? std::move(body) : std::string(bounded));
            } else {
                Fail("the answer is not JSON");
            }
        } catch (const Engine::Storage::JsonError& error) {
            Fail(std::string("the answer is not JSON within bounds: ") + error.what());
        }
    } else if (result.outcome == Outcome::Refused) {
        Fail("the value is larger than " + std::to_string(settings.maxBytes) + " bytes");
    } else if (result.outcome != Outcome::Stopped) {
        Fail(CurlRequest::Describe(result));
    }
    done = true;
}

void NodeReader::Fail(const std::string& what) {
    const std::string message = address.Scrub("reading " + address.NodeUrlForLog(node.Path()) + ": " + what);
    Engine::Log::Warning(message);
    onError(message);
}

}  // namespace Services::Database
