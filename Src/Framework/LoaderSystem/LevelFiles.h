#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"

namespace Src::Framework::LoaderSystem {

// The two level files in the game's data folder, read and written the one way every part of the game
// agrees on. Each call throws on failure with a message that names the file and the reason, ready to
// go to the log as it is; the callers catch it and go on with their defaults.
class LevelFiles {
public:
    // The ordered list of every level known to the device; its order is the play order.
    static constexpr const char* LevelListName = "preset_levels";
    // The player's progress: the position in that list of the next level to play.
    static constexpr const char* ProgressName = "level_system";
    static constexpr int Indent = 4;

    LevelFiles() = delete;

    // Unlike DataFolder::Exists, a test that cannot be made throws, rather than reading as "missing"
    // and letting the caller write over a file it could not see.
    static bool Exists(std::string_view fileName);

    // The stored list, read once and kept for the whole run: it is read again only when the file has
    // changed since (a copy put back by hand, another writer), and WriteLevelList keeps what it wrote,
    // so a level start costs the same with ten levels as with ten thousand. Throws when the file is
    // missing, unreadable, not JSON, or has no `levels` array; a file refused once is refused again
    // with the same error, without reading it, until it changes.
    static std::shared_ptr<const JsonLevelConfig> LevelList();
    // A copy of that list to change and write back; throws as LevelList does.
    static JsonLevelConfig ReadLevelList();
    static void WriteLevelList(const JsonLevelConfig& config);

    // The text of a level list that the game has made and checked it can read back: every bound the
    // reader keeps, values as well as bytes. Only LevelFiles makes one, so what it holds always passed.
    class ReadableText {
    public:
        std::size_t Bytes() const { return text.size(); }

    private:
        friend class LevelFiles;
        ReadableText(std::string checked, std::size_t levels) : text(std::move(checked)), levelCount(levels) {}
        std::string text;
        std::size_t levelCount;
    };
    // Makes and checks the text of these levels; throws StorageError, saying why, when the game could
    // not read it back.
    static ReadableText Readable(std::span<const GameData> levels);
    // Stores the list with the text Readable made of it, so a long list is made and checked once.
    static void WriteLevelList(const JsonLevelConfig& config, ReadableText text);
    // Throws when the file is missing, unreadable, not JSON, not an object, or holds something other
    // than a whole number as lastLevelNo; missing members read as 0.
    static LevelLoaderData ReadProgress();
    static void WriteProgress(const LevelLoaderData& progress);

    // A level file that is there but cannot be used (unreadable, not a regular file, not JSON, not
    // shaped as its record) is moved to "<name>.broken-<UTC time>" with one log line naming the copy,
    // so that no write replaces what it held; true when that happened. Both writers call it first.
    // Throws when such a file cannot be moved, so that the caller does not write over it either.
    static bool KeepAsideIfBroken(std::string_view fileName);

    // Goes up with every write of either file in this run, so a label can tell when to read them again.
    static std::uint64_t WriteCount() { return writeCount; }

    // The indented text of a record, as written to the files.
    static std::string Text(const Engine::Storage::JsonValue& json);
    // The same text as Text(list.ToJson()), made level by level, so that a long list is never held
    // as one tree beside its records and its text.
    static std::string ListText(const JsonLevelConfig& list);
    // The same for a list of just these levels.
    static std::string ListText(std::span<const GameData> levels);

private:
    static Engine::Storage::JsonValue ParseFile(std::string_view fileName);

    static inline std::uint64_t writeCount = 0;
};

}  // namespace Src::Framework::LoaderSystem
