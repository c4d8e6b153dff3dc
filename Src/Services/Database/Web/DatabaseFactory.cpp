#include "Services/Database/DatabaseFactory.h"

#include "Services/Database/PackagedDatabase.h"

namespace Services::Database {

std::unique_ptr<Database> DatabaseFactory::Hosted(const RestDatabaseSettings&, Engine::MainThreadQueue&,
                                                  std::string& problem) {
    problem = "the browser build does not reach a hosted database yet";
    return nullptr;
}

std::unique_ptr<Database> DatabaseFactory::Shipped(const std::filesystem::path& file, Engine::MainThreadQueue& tasks) {
    return std::make_unique<PackagedDatabase>(file, tasks);
}

}  // namespace Services::Database
