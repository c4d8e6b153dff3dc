#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Services/Database/Database.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

// Makes the level database in the form the build's platform can run: on the desktop with worker
// threads and libcurl, in the browser with fetch and without threads. The game asks here and never
// names either form.
class DatabaseFactory {
public:
    // The hosted database at `settings.baseUrl`; nullptr, with `problem` saying why, when it cannot be used.
    static std::unique_ptr<Database> Hosted(const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks,
                                            std::string& problem);
    // The document shipped with the game, or one the player named.
    static std::unique_ptr<Database> Shipped(const std::filesystem::path& file, Engine::MainThreadQueue& tasks);
};

}  // namespace Services::Database
