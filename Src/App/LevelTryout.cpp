/*
 * Turns the text of a level file into a checked level list, then writes that list and a starting
 * position where the game loads them. Read does all the checking and reports failures, exceptions
 * included, through its problem text. Store checks nothing, so it needs a list and position that
 * Read has accepted, and a session whose folder is already set.
 */
#include "App/LevelTryout.h"

#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"

namespace App {

namespace Loader = Src::Framework::LoaderSystem;

namespace {

bool IsLevelRecord(const Engine::Storage::JsonView& json) { return json.IsObject() && json.Has("encodedLevel"); }

}  // namespace

std::optional<Loader::JsonLevelConfig> LevelTryout::Read(const std::string& text, int position, std::string& problem) {
    Loader::JsonLevelConfig config;
    try {
        const Engine::Storage::JsonValue document = Engine::Storage::JsonValue::Parse(text);
        Engine::Storage::JsonView list = document;
        if (list.IsObject() && list.Has("all_levels")) list = list.Get("all_levels");
        // Tested before "levels", so an object with both keys counts as a single level, and only
        // position 1 can then be accepted.
        if (IsLevelRecord(list)) {
            config.levels.push_back(Loader::GameData::FromJson(list));
        } else if (list.IsObject() && list.Has("levels") && list.Get("levels").IsArray()) {
            config = Loader::JsonLevelConfig::FromJson(list);
        } else {
            problem = "it is neither a level list (\"levels\": [...]) nor a level (\"encodedLevel\": ...)";
            return std::nullopt;
        }
    } catch (const std::exception& failure) {
        problem = std::string("it is not a usable level file (") + failure.what() + ")";
        return std::nullopt;
    }
    const int count = static_cast<int>(config.levels.size());
    // An empty list fails here for every position, which keeps the index below in range.
    if (position < 1 || position > count) {
        problem = "there is no level " + std::to_string(position) + "; the file holds " + std::to_string(count);
        return std::nullopt;
    }
    const std::string& encoded = config.levels[static_cast<std::size_t>(position - 1)].encodedLevel;
    // Only the chosen level is checked; an empty string passes.
    if (encoded.find_first_not_of("0123456789x;") != std::string::npos) {
        problem = "level " + std::to_string(position) + "'s \"encodedLevel\" may hold only digits, \"x\" and \";\"";
        return std::nullopt;
    }
    return config;
}

void LevelTryout::Store(const Loader::JsonLevelConfig& levels, int position) {
    Loader::LevelFiles::WriteLevelList(levels);
    // Progress counts from 0, so position 3 is stored as 2.
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(position - 1, 0));
}

}  // namespace App
