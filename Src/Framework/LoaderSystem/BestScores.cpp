/*
 * Keeps the best scores as one JSON array indexed by level position. Record reads the whole array
 * through Read, changes a single entry and writes the whole file again, so a score that is not
 * better costs no write.
 */
#include "Framework/LoaderSystem/BestScores.h"

#include <cstddef>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/LoaderSystem/LevelFiles.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonError;
using Engine::Storage::JsonValue;

namespace {

constexpr std::string_view ScoresMember = "bestScores";

std::string Where() { return "'" + GameStorage::Folder().PathOf(BestScores::FileName).string() + "'"; }

}  // namespace

std::vector<int> BestScores::Read() {
    const Engine::Storage::DataFolder& folder = GameStorage::Folder();
    if (!LevelFiles::Exists(FileName)) return {};
    JsonValue json;
    try {
        json = JsonValue::Parse(folder.ReadAllText(FileName));
    } catch (const JsonError& error) {
        // Parsed separately from the shape check below, so that the message can name the file as
        // well as the parser's reason.
        throw JsonError(Where() + " is not valid JSON: " + error.what());
    }
    if (!json.IsObject() || !json.Get(ScoresMember).IsArray()) {
        throw JsonError(Where() + " is not a best-score record (an object with a bestScores array)");
    }
    std::vector<int> scores;
    for (const auto& entry : json.Get(ScoresMember).Elements()) {
        if (scores.size() >= MostLevels) break;
        // The fallback of -1 makes a number AsInt cannot deliver fail the test just like a
        // negative one; both become 0, and later entries keep their positions.
        const bool whole = entry.IsInt() && entry.AsInt(-1) >= 0;
        scores.push_back(whole ? entry.AsInt() : 0);
    }
    return scores;
}

bool BestScores::Record(int position, int score) {
    if (position < 0 || static_cast<std::size_t>(position) >= MostLevels || score <= 0) return false;
    std::vector<int> scores;
    try {
        // When Read throws, `scores` stays empty, so the new file starts with this score alone.
        scores = Read();
    } catch (const std::exception& failure) {
        // Never written over: the old file is kept for whoever wants to look at it.
        const auto aside = GameStorage::Folder().KeepAside(FileName);
        Engine::Log::Error(std::string(failure.what()) + "; the file is kept as '" + aside.string() +
                           "' and a new one is started");
    }
    const auto index = static_cast<std::size_t>(position);
    if (index < scores.size() && scores[index] >= score) return false;
    // Levels skipped on the way are filled with 0: with [50, 0] stored, position 4 and score 30
    // give [50, 0, 0, 0, 30].
    if (index >= scores.size()) scores.resize(index + 1, 0);
    scores[index] = score;
    JsonValue list = JsonValue::Array();
    for (const int entry : scores) list.Append(JsonValue::Int(entry));
    JsonValue record = JsonValue::Object();
    record.Set(ScoresMember, std::move(list));
    GameStorage::Folder().WriteAllText(FileName, record.Dump() + "\n");
    return true;
}

}  // namespace Src::Framework::LoaderSystem
