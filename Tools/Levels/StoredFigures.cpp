/*
 * Keeps what the solver and the meter found for a level in one JSON object, so that a later run
 * can take the findings over without measuring again. Load fills that object from the folder's
 * file, Fill copies a matching record into a report entry, Keep adds or replaces a record, and
 * Save writes the object back. Fill and Keep find records through KeyOf, which builds the key from
 * the level's content, not its place in a list. Load replaces the whole object, so it has to come
 * before the first Keep.
 */
#include "StoredFigures.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/BoundedFile.h"
#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"

namespace Tools::Levels {

namespace {

const char* VerdictName(SolveVerdict verdict) {
    switch (verdict) {
        case SolveVerdict::Won:
            return "won";
        case SolveVerdict::Lost:
            return "lost";
        case SolveVerdict::Unknown:
            break;
    }
    return "unknown";
}

// An empty result means the name is not recognised, while "unknown" is a verdict of its own that
// can be stored and used again.
std::optional<SolveVerdict> VerdictNamed(const std::string& name) {
    if (name == "won") return SolveVerdict::Won;
    if (name == "lost") return SolveVerdict::Lost;
    if (name == "unknown") return SolveVerdict::Unknown;
    return std::nullopt;
}

bool ReadModel(const nlohmann::json& stored, ModelFigures& figures) {
    // Parsed JSON marks whole numbers from 0 up as unsigned, so this refuses negative numbers,
    // fractions and text before they are converted.
    if (!stored.is_array() || stored.size() != 2 || !stored[0].is_number_unsigned() || !stored[1].is_number_unsigned()) {
        return false;
    }
    figures.games = stored[0].get<int>();
    figures.wins = stored[1].get<int>();
    // [200, 50] is accepted as 50 wins in 200 games; [50, 200] is refused because no player wins
    // more games than it played.
    return figures.wins <= figures.games;
}

}  // namespace

// Defined here so that the header needs no JSON library.
struct StoredFigures::Figures {
    nlohmann::json byKey = nlohmann::json::object();
};

StoredFigures::StoredFigures(std::string method) : method(std::move(method)), stored(std::make_unique<Figures>()) {}

// The destructor stands here because unique_ptr can delete Figures only where the type is
// complete.
StoredFigures::~StoredFigures() = default;

std::string StoredFigures::KeyOf(const Engine::Storage::JsonView& view) {
    const nlohmann::ordered_json& level = Engine::Storage::BoundedJson::Node(view);
    // Only what the solver and the meter look at; levelNo and levelOfHardness change nothing.
    const nlohmann::json key = {level.value("encodedLevel", std::string()),
                                level.value("presetNumbers", nlohmann::json::array()),
                                level.value("remainingMoves", nlohmann::json())};
    // The key is a JSON array as text, such as ["...",[3,7],12]. A missing field takes its
    // default, so presets 3, 7 and presets 7, 3 give different keys, but a level without presets
    // still gets one.
    return key.dump();
}

void StoredFigures::Load(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    std::error_code failed;
    // symlink_status does not follow links, so a link under this name is passed over just like a
    // folder or a missing file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, failed)) || failed) return;
    // Read within its bound whatever it has become since it was looked at, and within every bound of
    // JSON text; anything else is measured again.
    std::string text;
    try {
        text = Engine::Storage::BoundedFile::Read(path, MostBytes);
        Engine::Storage::JsonText::Check(text);
    } catch (const std::exception&) {
        return;
    }
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends the load on the next line.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || document.value("method", std::string()) != method) return;
    const auto levels = document.find("levels");
    if (levels != document.end() && levels->is_object()) stored->byKey = *levels;
}

bool StoredFigures::Fill(ReportEntry& entry) const {
    const nlohmann::json& figures = stored->byKey;
    const auto found = figures.find(KeyOf(entry.level));
    if (found == figures.end() || !found->is_object()) return false;
    const nlohmann::json& kept = *found;
    // A missing field or one of the wrong type throws from at() or get(), and the catch below
    // turns that into "nothing stored fits".
    try {
        const auto verdict = VerdictNamed(kept.at("verdict").get<std::string>());
        if (!verdict) return false;
        SolveResult solved;
        solved.verdict = *verdict;
        solved.shots = kept.at("shots").get<std::vector<int>>();
        solved.positions = kept.at("positions").get<std::uint64_t>();
        LevelDifficulty difficulty;
        if (!ReadModel(kept.at("random"), difficulty.random) || !ReadModel(kept.at("sensible"), difficulty.sensible)) {
            return false;
        }
        const double seconds = kept.at("seconds").get<double>();
        // The entry is changed only once all figures have been read, so a record that fails
        // halfway leaves it as it was.
        entry.solved = std::move(solved);
        entry.difficulty = difficulty;
        entry.seconds = seconds;
        entry.reused = true;
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

void StoredFigures::Keep(const ReportEntry& entry) {
    if (!entry.Playable()) return;
    // A record under the same key is overwritten. The field names and the [games, wins] order have
    // to stay in step with Fill and ReadModel.
    stored->byKey[KeyOf(entry.level)] = {{"verdict", VerdictName(entry.solved.verdict)},
                                         {"shots", entry.solved.shots},
                                         {"positions", entry.solved.positions},
                                         {"random", {entry.difficulty.random.games, entry.difficulty.random.wins}},
                                         {"sensible", {entry.difficulty.sensible.games, entry.difficulty.sensible.wins}},
                                         {"seconds", entry.seconds}};
}

// Writes out records that were loaded but not asked for in this run too, since nothing removes
// them from the object.
bool StoredFigures::Save(const std::filesystem::path& folder) const {
    const nlohmann::json document = {{"method", method}, {"levels", stored->byKey}};
    // A fresh temporary under a name nobody can plant, renamed into place once written whole.
    try {
        Engine::Storage::AtomicFile::Write(folder / FileName, document.dump() + "\n", Engine::Storage::Durability::Unsynced);
    } catch (const Engine::Storage::StorageError&) {
        return false;
    }
    return true;
}

}  // namespace Tools::Levels
