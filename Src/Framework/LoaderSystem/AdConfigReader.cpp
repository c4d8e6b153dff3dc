/*
 * Fetches the advertisement settings from the database and turns them into records in two separate
 * steps. ReadNode hands the node's raw JSON to the parser's ParseText and passes the result to
 * `done`; Read later gives such a record to the same parser's Parse. Without a parser both yield
 * nullopt.
 */
#include "Framework/LoaderSystem/AdConfigReader.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Services/Database/Database.h"

namespace Src::Framework::LoaderSystem {

using Services::Database::DatabaseError;
using Services::Database::DataSnapshot;

AdConfigReader::AdConfigReader(std::shared_ptr<IAdConfigParser> parser) : parser(std::move(parser)) {}

std::optional<RemoteConfigData> AdConfigReader::Read(const std::optional<JsonAdConfig>& data) const {
    if (!parser) return std::nullopt;
    return parser->Parse(data);
}

void AdConfigReader::ReadNode(Services::Database::Database& database,
                              std::function<void(std::optional<JsonAdConfig>)> done) const {
    // The read may finish after this reader is gone, so it keeps its own share of the parser.
    auto onValue = [reading = parser, done](const DataSnapshot& snapshot) {
        if (!snapshot.Exists()) Engine::Log::Info("The database holds no advertisement settings");
        if (!snapshot.Exists() || !reading) return done(std::nullopt);
        done(reading->ParseText(snapshot.RawJson()));
    };
    // A failed read must still call `done`: Bootstrapper ends its running read only in that
    // callback, and until then new announcements are merely noted.
    auto onError = [done](const DatabaseError& error) {
        Engine::Log::Warning("The advertisement settings could not be read from the database: " + error.Message());
        done(std::nullopt);
    };
    database.ReadOnce(database.Root().Child(NodeName), std::move(onValue), std::move(onError));
}

}  // namespace Src::Framework::LoaderSystem
