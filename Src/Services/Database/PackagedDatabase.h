#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Services/Database/Database.h"
#include "Services/Database/JsonDocument.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

// A database document that ships with the game and never changes while it runs, read without any
// thread: the document is read and parsed once, on first use, within the bounds of JsonDocument. A
// listener hears its node's value once. A missing, oversized or broken document is a database error
// for every listener and read, never a crash. Used where no worker threads exist (the browser).
class PackagedDatabase final : public Database {
public:
    // Handlers go through `tasks`, which must outlive this database.
    PackagedDatabase(std::filesystem::path file, Engine::MainThreadQueue& tasks);
    ~PackagedDatabase() override;
    PackagedDatabase(const PackagedDatabase&) = delete;
    PackagedDatabase& operator=(const PackagedDatabase&) = delete;

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;
    void Unlisten(ListenerId id) override;
    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;

private:
    struct Result {
        bool ok = false;
        std::string text;  // the node's JSON, or why it could not be read
    };
    struct Shared {
        std::set<ListenerId> listening;
    };

    const Result& ResultFor(const DatabaseReference& node);
    void LoadDocument();

    std::filesystem::path file;
    Engine::MainThreadQueue& tasks;
    // Queued handlers see through this whether the database and their listener are still there.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    bool loaded = false;
    std::string documentError;
    std::optional<JsonDocument> document;
    std::map<std::string, Result> results;
    ListenerId nextId = 1;
};

}  // namespace Services::Database
