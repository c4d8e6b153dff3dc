#include "Services/Database/FileDatabase.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"
#include "Services/Database/JsonDocument.h"

namespace Services::Database {

namespace {

// What one read of a node gave: its JSON text, or why it could not be read.
struct NodeResult {
    bool ok = false;
    std::string text;

    bool operator==(const NodeResult&) const = default;
};

// The file's modification time and size; a change of either means the document is read again.
struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type modified{};
    std::uintmax_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return FileStamp();
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) return FileStamp();
    stamp.exists = true;
    return stamp;
}

}  // namespace

// Owns the worker thread. What the main thread and the worker share lives in Shared, which queued
// handlers reach only through a weak pointer: once the database is gone they find nothing and do nothing.
class FileDatabase::Watcher {
public:
    Watcher(std::filesystem::path file, Engine::MainThreadQueue& tasks, std::chrono::milliseconds pollInterval)
        : file(std::move(file)), tasks(tasks), pollInterval(pollInterval), shared(std::make_shared<Shared>()) {}

    ~Watcher() {
        {
            std::lock_guard lock(shared->mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
        ListenerId id = 0;
        {
            std::lock_guard lock(shared->mutex);
            id = ++shared->lastId;
            shared->listeners.emplace(id, Listener{node, std::move(onValue), std::move(onError), std::nullopt});
            workWaiting = true;
        }
        wake.notify_all();
        StartWorker();
        return id;
    }

    void Unlisten(ListenerId id) {
        std::lock_guard lock(shared->mutex);
        shared->listeners.erase(id);
    }

    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
        {
            std::lock_guard lock(shared->mutex);
            reads.push_back(Read{node, std::move(onValue), std::move(onError)});
            workWaiting = true;
        }
        wake.notify_all();
        StartWorker();
    }

    const std::filesystem::path& File() const { return file; }

private:
    struct Listener {
        DatabaseReference node;
        ValueHandler onValue;
        ErrorHandler onError;
        // What the listener was last told; nothing until its first call.
        std::optional<NodeResult> delivered;
    };

    struct Read {
        DatabaseReference node;
        ValueHandler onValue;
        ErrorHandler onError;
    };

    struct Shared {
        std::mutex mutex;
        std::map<ListenerId, Listener> listeners;
        ListenerId lastId = 0;
    };

    // The latest reading of the document: either parsed or the reason it is not.
    struct Loaded {
        std::optional<JsonDocument> document;
        std::string error;
    };

    // The worker starts with the first listener or read, not with the database: made before the game
    // window, a running thread would slow the window's own start-up (single-threaded programs read
    // their files without locking). Called on the main thread only.
    void StartWorker() {
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(shared->mutex);
        while (!stopping) {
            workWaiting = false;
            lock.unlock();
            Poll();
            lock.lock();
            wake.wait_for(lock, pollInterval, [this] { return stopping || workWaiting; });
        }
    }

    void Poll() {
        const FileStamp stamp = StampOf(file);
        if (!loaded || stamp != loadedStamp) {
            Loaded fresh = Load(stamp);
            // A file caught while it is being written is read again at the next poll, so nobody
            // hears of a broken document that was only half saved.
            if (StampOf(file) != stamp) return;
            if (!fresh.document) Engine::Log::Error("Database: " + fresh.error);
            loaded = std::move(fresh);
            loadedStamp = stamp;
            nodeResults.clear();
        }
        ServeReads();
        NotifyListeners();
    }

    Loaded Load(const FileStamp& stamp) const {
        Loaded result;
        if (!stamp.exists) {
            result.error = "the document " + file.string() + " is missing";
        } else if (stamp.size > JsonDocument::MaxBytes) {
            result.error = "the document " + file.string() + " is over " + std::to_string(JsonDocument::MaxBytes) +
                           " bytes";
        } else {
            // Read only when it is a regular file within the bound: a pipe put in the file's place would
            // hold the reader up, and a file that grew since it was measured is refused all the same.
            try {
                Parse(Engine::Storage::AtomicFile::Read(file, JsonDocument::MaxBytes), result);
            } catch (const Engine::Storage::StorageError& error) {
                result.error = error.what();
            }
        }
        return result;
    }

    static void Parse(std::string_view text, Loaded& result) {
        auto parsed = JsonDocument::Parse(text);
        if (auto* error = std::get_if<DatabaseError>(&parsed)) {
            result.error = error->Message();
        } else if (!std::get<JsonDocument>(parsed).IsObject()) {
            result.error = "the document is not a JSON object";
        } else {
            result.document = std::move(std::get<JsonDocument>(parsed));
        }
    }

    // Reads each node once per reading of the document, however many listeners and reads share it.
    const NodeResult& ResultFor(const DatabaseReference& node) {
        auto found = nodeResults.find(node.Path());
        if (found != nodeResults.end()) return found->second;
        NodeResult result;
        if (!loaded->document) {
            result.text = loaded->error;
        } else {
            auto json = loaded->document->NodeJson(node);
            if (auto* error = std::get_if<DatabaseError>(&json)) {
                result.text = error->Message();
                Engine::Log::Error("Database: " + result.text);
            } else {
                result = NodeResult{true, std::move(std::get<std::string>(json))};
            }
        }
        return nodeResults.emplace(node.Path(), std::move(result)).first->second;
    }

    void ServeReads() {
        std::deque<Read> pending;
        {
            std::lock_guard lock(shared->mutex);
            pending.swap(reads);
        }
        for (auto& read : pending) {
            const NodeResult& result = ResultFor(read.node);
            tasks.Post([life = std::weak_ptr<Shared>(shared), read = std::move(read), result] {
                if (life.expired()) return;
                Deliver(result, read.node, read.onValue, read.onError);
            });
        }
    }

    void NotifyListeners() {
        std::vector<std::pair<ListenerId, DatabaseReference>> nodes;
        {
            std::lock_guard lock(shared->mutex);
            for (const auto& [id, listener] : shared->listeners) nodes.emplace_back(id, listener.node);
        }
        for (const auto& [id, node] : nodes) ResultFor(node);

        std::lock_guard lock(shared->mutex);
        for (auto& [id, listener] : shared->listeners) {
            const auto found = nodeResults.find(listener.node.Path());
            // A listener added since the nodes were gathered waits for the next poll, which comes at once.
            if (found == nodeResults.end() || listener.delivered == found->second) continue;
            listener.delivered = found->second;
            PostToListener(id, found->second);
        }
    }

    void PostToListener(ListenerId id, const NodeResult& result) {
        tasks.Post([life = std::weak_ptr<Shared>(shared), id, result] {
            const auto state = life.lock();
            if (!state) return;
            std::unique_lock lock(state->mutex);
            const auto found = state->listeners.find(id);
            if (found == state->listeners.end()) return;
            // Copied so the handler may remove its own listener, or any other, while it runs.
            const DatabaseReference node = found->second.node;
            const ValueHandler onValue = found->second.onValue;
            const ErrorHandler onError = found->second.onError;
            lock.unlock();
            Deliver(result, node, onValue, onError);
        });
    }

    static void Deliver(const NodeResult& result, const DatabaseReference& node, const ValueHandler& onValue,
                        const ErrorHandler& onError) {
        if (result.ok) {
            if (onValue) onValue(DataSnapshot(node.Key(), result.text));
        } else if (onError) {
            onError(DatabaseError(result.text));
        }
    }

    const std::filesystem::path file;
    Engine::MainThreadQueue& tasks;
    const std::chrono::milliseconds pollInterval;
    const std::shared_ptr<Shared> shared;

    // Guarded by shared->mutex.
    std::condition_variable wake;
    bool stopping = false;
    bool workWaiting = false;
    std::deque<Read> reads;

    // The worker's own.
    std::optional<Loaded> loaded;
    FileStamp loadedStamp;
    std::map<std::string, NodeResult> nodeResults;

    std::thread worker;
};

FileDatabase::FileDatabase(std::filesystem::path file, Engine::MainThreadQueue& tasks,
                           std::chrono::milliseconds pollInterval)
    : watcher(std::make_unique<Watcher>(std::move(file), tasks, pollInterval)) {}

FileDatabase::~FileDatabase() = default;

Database::ListenerId FileDatabase::Listen(const DatabaseReference& node, ValueHandler onValue,
                                          ErrorHandler onError) {
    return watcher->Listen(node, std::move(onValue), std::move(onError));
}

void FileDatabase::Unlisten(ListenerId id) { watcher->Unlisten(id); }

void FileDatabase::ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
    watcher->ReadOnce(node, std::move(onValue), std::move(onError));
}

const std::filesystem::path& FileDatabase::File() const { return watcher->File(); }

}  // namespace Services::Database
