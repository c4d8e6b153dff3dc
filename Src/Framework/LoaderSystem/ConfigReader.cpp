/*
 * Fetches the level list from the database and converts it for the game. The work is split:
 * ReadNode delivers the parsed JsonLevelConfig to `done` once the database answers, and Read turns
 * that config into GameData entries at once. Bootstrapper calls them in this order.
 */
#include "Framework/LoaderSystem/ConfigReader.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Services/Database/Database.h"

namespace Src::Framework::LoaderSystem {

using Services::Database::DatabaseError;
using Services::Database::DataSnapshot;

ConfigReader::ConfigReader(std::shared_ptr<IConfigParser> parser) : parser(std::move(parser)) {}

std::optional<std::vector<GameData>> ConfigReader::Read(const std::optional<JsonLevelConfig>& data) const {
    if (!parser) return std::nullopt;
    return parser->Parse(data);
}

void ConfigReader::ReadNode(Services::Database::Database& database,
                            std::function<void(std::optional<JsonLevelConfig>)> done) const {
    // The read may finish after this reader is gone, so it keeps its own share of the parser.
    auto onValue = [reading = parser, done](const DataSnapshot& snapshot) {
        if (!snapshot.Exists()) Engine::Log::Info("The database holds no level list");
        // A missing node and a missing parser both end in nullopt, which Bootstrapper's
        // StoreLevels takes as nothing to store, so the levels already on the device stay.
        if (!snapshot.Exists() || !reading) return done(std::nullopt);
        done(reading->ParseText(snapshot.RawJson()));
    };
    auto onError = [done](const DatabaseError& error) {
        Engine::Log::Warning("The level list could not be read from the database: " + error.Message());
        done(std::nullopt);
    };
    database.ReadOnce(database.Root().Child(NodeName), std::move(onValue), std::move(onError));
}

}  // namespace Src::Framework::LoaderSystem
