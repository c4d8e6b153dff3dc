#include "Framework/LoaderSystem/LevelFiles.h"

#include <filesystem>
#include <system_error>

#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
#include "Framework/LoaderSystem/GameStorage.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonError;
using Engine::Storage::JsonValue;

bool LevelFiles::Exists(std::string_view fileName) {
    const std::filesystem::path path = GameStorage::Folder().PathOf(fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw Engine::Storage::StorageError("Cannot tell whether '" + path.string() + "' exists: " + error.message());
    }
    return std::filesystem::exists(status);
}

JsonLevelConfig LevelFiles::ReadLevelList() {
    const JsonValue json = ParseFile(LevelListName);
    if (!json.Get("levels").IsArray()) {
        throw JsonError("The level list '" + GameStorage::Folder().PathOf(LevelListName).string() +
                        "' has no levels array");
    }
    return JsonLevelConfig::FromJson(json);
}

void LevelFiles::WriteLevelList(const JsonLevelConfig& config) {
    GameStorage::Folder().WriteAllText(LevelListName, Text(config.ToJson()));
}

LevelLoaderData LevelFiles::ReadProgress() { return LevelLoaderData::FromJson(ParseFile(ProgressName)); }

void LevelFiles::WriteProgress(const LevelLoaderData& progress) {
    GameStorage::Folder().WriteAllText(ProgressName, Text(progress.ToJson()));
}

std::string LevelFiles::Text(const JsonValue& json) { return json.Dump(Indent) + "\n"; }

JsonValue LevelFiles::ParseFile(std::string_view fileName) {
    const Engine::Storage::DataFolder& folder = GameStorage::Folder();
    const std::string text = folder.ReadAllText(fileName);
    try {
        return JsonValue::Parse(text);
    } catch (const JsonError& error) {
        throw JsonError("'" + folder.PathOf(fileName).string() + "' is not valid JSON: " + error.what());
    }
}

}  // namespace Src::Framework::LoaderSystem
