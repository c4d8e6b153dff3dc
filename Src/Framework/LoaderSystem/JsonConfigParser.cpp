/*
 * Turns the downloaded level list into records while walking its text. ParseText lets
 * JsonElements::ForEach hand over one level at a time, has CheckLevel note what is wrong with it,
 * and appends it to the list. The notes are reported once at the end, and Parse then copies the
 * levels out of the finished record.
 */
#include "Framework/LoaderSystem/JsonConfigParser.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonElements.h"
#include "Framework/LoaderSystem/DownloadedJson.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonView;

namespace {

void CheckLevel(DownloadedJson& check, const JsonView& level, const std::string& where) {
    check.ExpectObject(level, where);
    // The wrong type is noted already; going on would look for six members in something that has
    // none.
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

// Level by level, so a list of many levels costs its text and its records, never a tree of it all.
std::optional<JsonLevelConfig> JsonConfigParser::ParseText(std::string_view rawJson) const {
    const std::string what = "The level list from the database";
    DownloadedJson check(what);
    std::vector<GameData> levels;
    // Clears both the levels and the notes on them, so whenever `start` runs, the result holds
    // only what is taken after it.
    const auto start = [&] {
        check = DownloadedJson(what);
        levels.clear();
    };
    const auto take = [&](const JsonView& level) {
        // A broken level still takes its place: downloaded level k always belongs at the same position.
        CheckLevel(check, level, "level " + std::to_string(levels.size()));
        // Appended after the check, which uses the size as the level's number: with two levels
        // taken, the third is named "level 2".
        levels.push_back(GameData::FromJson(level));
    };
    using Outcome = Engine::Storage::JsonElements::Outcome;
    const auto result = Engine::Storage::JsonElements::ForEach(rawJson, "levels", start, take);
    // Levels may have been taken before a refusal; they go with the local list, so the caller gets
    // a whole list or nothing.
    switch (result.outcome) {
        case Outcome::NotJson:
            check.RefuseNotJson(result.problem);
            return std::nullopt;
        case Outcome::NotAnObject:
            check.RefuseNotAnObject();
            return std::nullopt;
        case Outcome::NoSuchArray:
            Engine::Log::Warning(what + " has no levels array; it is ignored");
            return std::nullopt;
        case Outcome::Read:
            break;
    }
    check.Report();
    return JsonLevelConfig(std::move(levels));
}

}  // namespace Src::Framework::LoaderSystem
