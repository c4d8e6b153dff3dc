// The game's own records read from text, as the level files and the database deliver them: nothing
// crashes, and a level list written back by the game reads back as the same list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/JsonAdConfigParser.h"
#include "Framework/LoaderSystem/JsonConfigParser.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "FuzzInput.h"

namespace Loader = Src::Framework::LoaderSystem;
using Engine::Storage::JsonError;
using Engine::Storage::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    const Engine::LogCapture quiet;

    // The paths of a download, which log and go on.
    Loader::JsonConfigParser().ParseText(text);
    Loader::JsonAdConfigParser().ParseText(text);

    // The paths of the level files, which throw on text that is not JSON.
    JsonValue json;
    try {
        json = JsonValue::Parse(text);
    } catch (const JsonError&) {
        return 0;
    }
    const Loader::JsonLevelConfig levels = Loader::JsonLevelConfig::FromJson(json);
    Loader::LevelLoaderData::FromJson(json);
    Loader::JsonAdConfig::FromJson(json);

    const Loader::JsonLevelConfig again = Loader::JsonLevelConfig::FromJson(JsonValue::Parse(levels.ToJson().Dump(4)));
    Fuzz::Require(again == levels, "a level list written by the game reads back the same");
    return 0;
}
