/*
 * Answers listens and reads from a single JSON file, loaded when the first of them arrives.
 * ResultFor looks the node up at once and caches the outcome, while the handler is posted to the
 * task queue and so is not called from inside Listen or ReadOnce. Each queued task holds only a
 * weak pointer to `shared`, which is how it notices that the database is gone.
 */
#include "Services/Database/PackagedDatabase.h"

#include <system_error>
#include <utility>
#include <variant>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"
#include "Services/Database/JsonDocument.h"

namespace Services::Database {

PackagedDatabase::PackagedDatabase(std::filesystem::path file, Engine::MainThreadQueue& tasks)
    : file(std::move(file)), tasks(tasks) {}

PackagedDatabase::~PackagedDatabase() = default;

void PackagedDatabase::LoadDocument() {
    // Set before anything can fail, so a failed load is not tried again and its error stays the
    // answer.
    loaded = true;
    std::error_code error;
    std::string text;
    if (!std::filesystem::exists(file, error)) {
        documentError = "the document " + file.string() + " is missing";
    } else {
        // Only a regular file within the bound is read: its size is checked before any of it is.
        try {
            text = Engine::Storage::AtomicFile::Read(file, JsonDocument::MaxBytes);
        } catch (const Engine::Storage::StorageError& failure) {
            documentError = failure.what();
        }
    }
    // An empty `documentError` is what says the file was read; from here on either it or
    // `document` is filled.
    if (documentError.empty()) {
        auto parsed = JsonDocument::Parse(text);
        if (auto* failure = std::get_if<DatabaseError>(&parsed)) {
            documentError = failure->Message();
        } else if (!std::get<JsonDocument>(parsed).IsObject()) {
            documentError = "the document is not a JSON object";
        } else {
            document.emplace(std::move(std::get<JsonDocument>(parsed)));
        }
    }
    if (!document) Engine::Log::Error("Database: " + documentError);
}

// Failures are cached like values, so a node's error is logged once per path. The returned
// reference stays good because map entries do not move when others are added.
const PackagedDatabase::Result& PackagedDatabase::ResultFor(const DatabaseReference& node) {
    if (!loaded) LoadDocument();
    auto found = results.find(node.Path());
    if (found != results.end()) return found->second;
    Result result;
    if (!document) {
        result.text = documentError;
    } else {
        auto json = document->NodeJson(node);
        if (auto* failure = std::get_if<DatabaseError>(&json)) {
            result.text = failure->Message();
            Engine::Log::Error("Database: " + result.text);
        } else {
            result = Result{true, std::move(std::get<std::string>(json))};
        }
    }
    return results.emplace(node.Path(), std::move(result)).first->second;
}

Database::ListenerId PackagedDatabase::Listen(const DatabaseReference& node, ValueHandler onValue,
                                              ErrorHandler onError) {
    const ListenerId id = nextId++;
    // Registered before the task is posted, as the task runs its handler only for an id it finds
    // here.
    shared->listening.insert(id);
    const Result& result = ResultFor(node);
    // `result` is captured by copy, so the task does not depend on the cache, which dies with the
    // database.
    tasks.Post([life = std::weak_ptr<Shared>(shared), id, node, result, onValue = std::move(onValue),
                onError = std::move(onError)] {
        const auto state = life.lock();
        if (!state || state->listening.count(id) == 0) return;
        if (result.ok) {
            if (onValue) onValue(DataSnapshot(node.Key(), result.text));
        } else if (onError) {
            onError(DatabaseError(result.text));
        }
    });
    return id;
}

// A listener removed before its task runs hears nothing; an unknown or already removed id is
// ignored.
void PackagedDatabase::Unlisten(ListenerId id) { shared->listening.erase(id); }

void PackagedDatabase::ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
    const Result& result = ResultFor(node);
    tasks.Post([life = std::weak_ptr<Shared>(shared), node, result, onValue = std::move(onValue),
                onError = std::move(onError)] {
        // A read has no id to cancel it by, so only the end of the database drops its handler.
        if (life.expired()) return;
        if (result.ok) {
            if (onValue) onValue(DataSnapshot(node.Key(), result.text));
        } else if (onError) {
            onError(DatabaseError(result.text));
        }
    });
}

}  // namespace Services::Database
