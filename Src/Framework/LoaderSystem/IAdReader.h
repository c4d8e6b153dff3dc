#pragma once

#include "Framework/LoaderSystem/IAdConfigParser.h"
#include "Framework/LoaderSystem/IRecordReader.h"
#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/RemoteConfigData.h"

namespace Src::Framework::LoaderSystem {

// Fetches the advertisement settings from the database, through its parser.
using IAdReader = IRecordReader<IAdConfigParser, JsonAdConfig, RemoteConfigData>;

}  // namespace Src::Framework::LoaderSystem
