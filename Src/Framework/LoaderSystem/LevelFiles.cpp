#include "Framework/LoaderSystem/LevelFiles.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/FileStamp.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
#include "Framework/LoaderSystem/GameStorage.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonError;
using Engine::Storage::FileStamp;
using Engine::Storage::JsonValue;

namespace {

// The level list as last read or written, and the file it was read from as it was then.
struct KeptList {
    std::filesystem::path path;
    FileStamp stamp;
    std::shared_ptr<const JsonLevelConfig> list;
};

KeptList& Kept() {
    static KeptList kept;
    return kept;
}

// The last list that could not be used, and why: the same file is not read again until it changes,
// so a list far over the bound costs its read once, not at every level start.
struct RejectedList {
    std::filesystem::path path;
    FileStamp stamp;
    std::exception_ptr why;
};

RejectedList& Rejected() {
    static RejectedList rejected;
    return rejected;
}

}  // namespace

bool LevelFiles::Exists(std::string_view fileName) {
    const std::filesystem::path path = GameStorage::Folder().PathOf(fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw Engine::Storage::StorageError("Cannot tell whether '" + path.string() + "' exists: " + error.message());
    }
    return std::filesystem::exists(status);
}

std::shared_ptr<const JsonLevelConfig> LevelFiles::LevelList() {
    const std::filesystem::path path = GameStorage::Folder().PathOf(LevelListName);
    // Taken before reading: a file that changes while it is read is read again next time.
    const FileStamp stamp = FileStamp::Of(path);
    KeptList& kept = Kept();
    if (kept.list && stamp.exists && kept.path == path && kept.stamp == stamp) return kept.list;
    kept.list.reset();
    RejectedList& rejected = Rejected();
    if (rejected.why && stamp.exists && rejected.path == path && rejected.stamp == stamp) {
        std::rethrow_exception(rejected.why);
    }
    rejected = {};
    try {
        const JsonValue json = ParseFile(LevelListName);
        if (!json.Get("levels").IsArray()) throw JsonError("The level list '" + path.string() + "' has no levels array");
        auto list = std::make_shared<const JsonLevelConfig>(JsonLevelConfig::FromJson(json));
        kept = KeptList{path, stamp, list};
        return list;
    } catch (const std::exception&) {
        rejected = RejectedList{path, stamp, std::current_exception()};
        throw;
    }
}

JsonLevelConfig LevelFiles::ReadLevelList() { return *LevelList(); }

void LevelFiles::WriteLevelList(const JsonLevelConfig& config) { WriteLevelList(config, Readable(config.levels)); }

void LevelFiles::WriteLevelList(const JsonLevelConfig& config, ReadableText text) {
    if (text.levelCount != config.levels.size()) {
        throw std::logic_error("The text of " + std::to_string(text.levelCount) + " levels was to be stored for a list of " +
                               std::to_string(config.levels.size()));
    }
    ++writeCount;
    KeepAsideIfBroken(LevelListName);
    {
        // Taken out of `text`, so that it is let go here and not when the caller's copy goes.
        const std::string written = std::move(text.text);
        GameStorage::Folder().WriteAllText(LevelListName, written);
    }
    const std::filesystem::path path = GameStorage::Folder().PathOf(LevelListName);
    // Copied once the text is gone and the list kept before is let go, so a long list is not held as
    // text and as records three times at once.
    Kept() = KeptList{};
    Kept() = KeptList{path, FileStamp::Of(path), std::make_shared<const JsonLevelConfig>(config)};
}

// A list the game could not read back is never stored: it would cost the player every level.
LevelFiles::ReadableText LevelFiles::Readable(std::span<const GameData> levels) {
    std::string text = ListText(levels);
    if (text.size() > Engine::Storage::JsonText::MaxBytes) {
        throw Engine::Storage::StorageError("The level list of " + std::to_string(levels.size()) + " levels is " +
                                            std::to_string(text.size()) + " bytes, over the " +
                                            std::to_string(Engine::Storage::JsonText::MaxBytes) +
                                            " the game reads; it was not written");
    }
    try {
        Engine::Storage::JsonText::Check(text);
    } catch (const JsonError& error) {
        throw Engine::Storage::StorageError("The level list of " + std::to_string(levels.size()) +
                                            " levels is more than the game reads (" + error.what() +
                                            "); it was not written");
    }
    return ReadableText(std::move(text), levels.size());
}

LevelLoaderData LevelFiles::ReadProgress() {
    const JsonValue json = ParseFile(ProgressName);
    const std::string where = "'" + GameStorage::Folder().PathOf(ProgressName).string() + "'";
    if (!json.IsObject()) throw JsonError(where + " is not a progress record (a JSON object)");
    // Read as 0, a mistyped position would quietly send the player back to the first level.
    const auto position = json.Get("lastLevelNo");
    if (json.Has("lastLevelNo") && (!position.IsNumber() || position.AsInt(0) != position.AsInt(1))) {
        throw JsonError(where + " holds " + position.Dump() + " as lastLevelNo, which is no level position");
    }
    return LevelLoaderData::FromJson(json);
}

void LevelFiles::WriteProgress(const LevelLoaderData& progress) {
    KeepAsideIfBroken(ProgressName);
    ++writeCount;
    GameStorage::Folder().WriteAllText(ProgressName, Text(progress.ToJson()));
}

bool LevelFiles::KeepAsideIfBroken(std::string_view fileName) {
    if (!Exists(fileName)) return false;
    std::string problem;
    try {
        if (fileName == LevelListName) {
            LevelList();
        } else {
            ReadProgress();
        }
        return false;
    } catch (const std::exception& failure) {
        problem = failure.what();
    }
    std::filesystem::path aside;
    try {
        aside = GameStorage::Folder().KeepAside(fileName);
    } catch (const Engine::Storage::StorageError& error) {
        // What the player had in it must not be replaced: the write that asked is refused instead.
        throw Engine::Storage::StorageError(problem + "; it cannot be kept aside (" + error.what() +
                                            "), so it is left as it is and nothing is written over it");
    }
    Engine::Log::Error(problem + "; the file is kept as '" + aside.string() + "' and a new one is started");
    return true;
}

std::string LevelFiles::Text(const JsonValue& json) { return json.Dump(Indent) + "\n"; }

std::string LevelFiles::ListText(const JsonLevelConfig& list) { return ListText(std::span<const GameData>(list.levels)); }

// The text of the whole record, written level by level with no tree of it.
std::string LevelFiles::ListText(std::span<const GameData> levels) {
    std::string text;
    // Room for the largest list the game writes at once: the pages the text does not fill are never
    // touched, and a long text is not copied over and over as it grows.
    if (levels.size() > 100) text.reserve(Engine::Storage::JsonText::MaxBytes + 1);
    Engine::Storage::JsonWriter writer(text, Indent);
    writer.BeginObject();
    writer.Key("levels");
    writer.BeginArray();
    for (const GameData& level : levels) level.WriteTo(writer);
    writer.EndArray();
    writer.EndObject();
    text += '\n';
    return text;
}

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
