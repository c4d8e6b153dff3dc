/*
 * Supplies the databases of the web build: a hosted one reached through the browser, and one
 * backed by a file.
 */
#include "Services/Database/DatabaseFactory.h"

#include "Services/Database/PackagedDatabase.h"
#include "Services/Database/Web/FetchDatabase.h"

namespace Services::Database {

std::unique_ptr<Database> DatabaseFactory::Hosted(const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks,
                                                  std::string& problem) {
    // Null when the settings hold no usable address.
    return FetchDatabase::Create(settings, tasks, problem);
}

std::unique_ptr<Database> DatabaseFactory::Shipped(const std::filesystem::path& file, Engine::MainThreadQueue& tasks) {
    return std::make_unique<PackagedDatabase>(file, tasks);
}

}  // namespace Services::Database
