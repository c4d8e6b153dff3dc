#pragma once

#include <utility>

#include "Framework/LoaderSystem/IAdReader.h"

namespace Src::Framework::LoaderSystem {

// Reads the database node "ad_ids".
class AdConfigReader final : public IAdReader {
public:
    static constexpr const char* NodeName = "ad_ids";

    explicit AdConfigReader(std::shared_ptr<IAdConfigParser> parser);

    std::shared_ptr<IAdConfigParser> Parser() const override { return parser; }
    void SetParser(std::shared_ptr<IAdConfigParser> newParser) override { parser = std::move(newParser); }

    std::optional<RemoteConfigData> Read(const std::optional<JsonAdConfig>& data) const override;
    void ReadNode(Services::Database::Database& database,
                  std::function<void(std::optional<JsonAdConfig>)> done) const override;

private:
    std::shared_ptr<IAdConfigParser> parser;
};

}  // namespace Src::Framework::LoaderSystem
