#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "Services/Database/Database.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

// The database the game ships with: one JSON document on disk whose top-level members are the nodes
// ("all_levels", "ad_ids", ...); "a/b" names member "b" of member "a". Editing the file while the game
// runs is a change of the database: a worker thread polls the file and calls the listeners of the
// nodes whose value changed. A missing or broken document, or one over the size or nesting bounds of
// JsonDocument, is a database error for everyone listening, never a crash; so is a node whose value
// is over the size bound.
class FileDatabase final : public Database {
public:
    static constexpr std::chrono::milliseconds DefaultPollInterval{250};

    // Handlers go through `tasks`, which must outlive this database.
    FileDatabase(std::filesystem::path file, Engine::MainThreadQueue& tasks,
                 std::chrono::milliseconds pollInterval = DefaultPollInterval);
    // Stops the watcher; handlers still waiting in the queue are dropped.
    ~FileDatabase() override;
    FileDatabase(const FileDatabase&) = delete;
    FileDatabase& operator=(const FileDatabase&) = delete;

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;
    void Unlisten(ListenerId id) override;
    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;

    const std::filesystem::path& File() const;

private:
    class Watcher;

    std::unique_ptr<Watcher> watcher;
};

}  // namespace Services::Database
