#include "Framework/LoaderSystem/JsonConfigParser.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Framework/LoaderSystem/DownloadedJson.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;

namespace {

void CheckLevel(DownloadedJson& check, const JsonView& level, const std::string& where) {
    check.ExpectObject(level, where);
    if (!level.IsObject()) return;
    check.ExpectString(level, "encodedLevel", where);
    check.ExpectWholeNumber(level, "boardNumber", where);
    check.ExpectWholeNumber(level, "levelNo", where);
    check.ExpectWholeNumber(level, "remainingMoves", where);
    check.ExpectWholeNumbers(level, "presetNumbers", where);
    check.ExpectWholeNumber(level, "levelOfHardness", where);
}

}  // namespace

std::optional<std::vector<GameData>> JsonConfigParser::Parse(const std::optional<JsonLevelConfig>& data) const {
    if (!data) return std::nullopt;
    return data->levels;
}

std::optional<JsonLevelConfig> JsonConfigParser::ParseText(std::string_view rawJson) const {
    DownloadedJson check("The level list from the database");
    const std::optional<JsonValue> json = check.ParseObject(rawJson);
    if (!json) return std::nullopt;
    const JsonView levels = json->Get("levels");
    if (!levels.IsArray()) {
        Engine::Log::Warning("The level list from the database has no levels array; it is ignored");
        return std::nullopt;
    }
    // A broken level still takes its place: downloaded level k always belongs at the same position.
    int index = 0;
    for (const JsonView& level : levels.Elements()) CheckLevel(check, level, "level " + std::to_string(index++));
    check.Report();
    return JsonLevelConfig::FromJson(*json);
}

}  // namespace Src::Framework::LoaderSystem
