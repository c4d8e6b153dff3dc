/*
 * Fits the RecordReader template to the advertisement settings by supplying the parser interface,
 * the two record types, the node name and a label.
 */
#pragma once

#include <memory>
#include <utility>

#include "Framework/LoaderSystem/IAdConfigParser.h"
#include "Framework/LoaderSystem/IAdReader.h"
#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/RecordReader.h"
#include "Framework/LoaderSystem/RemoteConfigData.h"

namespace Src::Framework::LoaderSystem {

// Reads the database node "ad_ids".
class AdConfigReader final : public RecordReader<IAdConfigParser, JsonAdConfig, RemoteConfigData> {
public:
    static constexpr const char* NodeName = "ad_ids";

    // Moves its share of the parser into the base; Bootstrapper keeps a share of its own.
    explicit AdConfigReader(std::shared_ptr<IAdConfigParser> parser)
        : RecordReader(NodeName, "advertisement settings", std::move(parser)) {}
};

}  // namespace Src::Framework::LoaderSystem
