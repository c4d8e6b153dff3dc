#pragma once

#include <vector>

#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/IConfigParser.h"
#include "Framework/LoaderSystem/IRecordReader.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"

namespace Src::Framework::LoaderSystem {

// Fetches the level list from the database and hands its levels on, through its parser.
using IReader = IRecordReader<IConfigParser, JsonLevelConfig, std::vector<GameData>>;

}  // namespace Src::Framework::LoaderSystem
