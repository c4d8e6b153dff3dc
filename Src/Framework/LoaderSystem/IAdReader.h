#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Framework/LoaderSystem/IAdConfigParser.h"
#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/RemoteConfigData.h"

namespace Services::Database {
class Database;
}

namespace Src::Framework::LoaderSystem {

// Fetches the advertisement settings from the database, through its parser.
class IAdReader {
public:
    virtual ~IAdReader() = default;

    virtual std::shared_ptr<IAdConfigParser> Parser() const = 0;
    virtual void SetParser(std::shared_ptr<IAdConfigParser> parser) = 0;

    // The settings as the parser gives them; nothing without a record or a parser.
    virtual std::optional<RemoteConfigData> Read(const std::optional<JsonAdConfig>& data) const = 0;
    // Reads the advertisement settings node once. `done` runs later, on the main thread, with the
    // record, or with nothing when the read failed, the node has no value or its text is not an object.
    virtual void ReadNode(Services::Database::Database& database,
                          std::function<void(std::optional<JsonAdConfig>)> done) const = 0;
};

}  // namespace Src::Framework::LoaderSystem
