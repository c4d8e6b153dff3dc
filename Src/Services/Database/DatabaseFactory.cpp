/*
 * Binds the two kinds of database to their classes, so callers hold only the Database interface.
 */
#include "Services/Database/DatabaseFactory.h"

#include "Services/Database/FileDatabase.h"
#include "Services/Database/RestDatabase.h"

namespace Services::Database {

std::unique_ptr<Database> DatabaseFactory::Hosted(const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks,
                                                  std::string& problem) {
    return RestDatabase::Create(settings, tasks, problem);
}

// Unlike Hosted, this has no `problem` to fill and never returns nullptr.
std::unique_ptr<Database> DatabaseFactory::Shipped(const std::filesystem::path& file, Engine::MainThreadQueue& tasks) {
    return std::make_unique<FileDatabase>(file, tasks);
}

}  // namespace Services::Database
