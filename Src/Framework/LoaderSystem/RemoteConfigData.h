#pragma once

#include "Framework/LoaderSystem/JsonAdConfig.h"

namespace Src::Framework::LoaderSystem {

// The advertisement settings as an advertisement settings parser hands them on: the same eight
// settings as the database delivers, so the same record under the name the parser interfaces use.
using RemoteConfigData = JsonAdConfig;

}  // namespace Src::Framework::LoaderSystem
