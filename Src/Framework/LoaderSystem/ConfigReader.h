#pragma once

#include <utility>

#include "Framework/LoaderSystem/IReader.h"

namespace Src::Framework::LoaderSystem {

// Reads the database node "all_levels".
class ConfigReader final : public IReader {
public:
    static constexpr const char* NodeName = "all_levels";

    explicit ConfigReader(std::shared_ptr<IConfigParser> parser);

    std::shared_ptr<IConfigParser> Parser() const override { return parser; }
    void SetParser(std::shared_ptr<IConfigParser> newParser) override { parser = std::move(newParser); }

    std::optional<std::vector<GameData>> Read(const std::optional<JsonLevelConfig>& data) const override;
    void ReadNode(Services::Database::Database& database,
                  std::function<void(std::optional<JsonLevelConfig>)> done) const override;

private:
    std::shared_ptr<IConfigParser> parser;
};

}  // namespace Src::Framework::LoaderSystem
