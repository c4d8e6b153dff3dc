#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/IConfigParser.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"

namespace Services::Database {
class Database;
}

namespace Src::Framework::LoaderSystem {

// Fetches the level list from the database and hands its levels on, through its parser.
class IReader {
public:
    virtual ~IReader() = default;

    virtual std::shared_ptr<IConfigParser> Parser() const = 0;
    virtual void SetParser(std::shared_ptr<IConfigParser> parser) = 0;

    // The record's levels as the parser gives them; nothing without a record or a parser.
    virtual std::optional<std::vector<GameData>> Read(const std::optional<JsonLevelConfig>& data) const = 0;
    // Reads the level list node once. `done` runs later, on the main thread, with the record, or with
    // nothing when the read failed, the node has no value or its text is not a level list.
    virtual void ReadNode(Services::Database::Database& database,
                         std::function<void(std::optional<JsonLevelConfig>)> done) const = 0;
};

}  // namespace Src::Framework::LoaderSystem
