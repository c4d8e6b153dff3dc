/*
 * Plays one level headless from its JSON text and a list of shots. The text, the shots and the
 * frame times are checked before anything is started, and the first fault is written as one line.
 * A GameSession is then opened in a scratch folder, the level is stored there as the sole one, and
 * ReplayDriver starts the game scene and plays the shots over ReplayPlatform. Watchers are called
 * along the way while the world is alive, and the status tells bad input (2) from a run that could
 * not start (1).
 */
#include "Session/LevelReplay.h"

#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "Scenes/GameScene.h"
#include "Session/GameSession.h"
#include "Session/ReplayFrameTimes.h"
#include "Session/ReplayPlatform.h"
#include "Session/ScratchFolder.h"

namespace Session {

namespace {

using Engine::Storage::JsonText;
using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;
using Src::Framework::LoaderSystem::GameData;

// The player is handed single digits only: anything else cannot be drawn on a tile or matched.
bool IsDigitList(const JsonView& value) {
    if (!value.IsArray()) return false;
    // An empty list passes; the type is tested before the value, so a string is refused without
    // being read as an int.
    for (const JsonView& item : value.Elements()) {
        if (!item.IsInt() || item.AsInt() < 1 || item.AsInt() > 9) return false;
    }
    return true;
}

// The parser's own words without its "[json.exception...] " prefix.
std::string ParserMessage(const std::string& text) {
    const std::size_t end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

std::optional<JsonValue> ParseLevelText(const std::string& text, std::string& problem) {
    // The size is tested first, so the nesting scan does not run over an oversized text; a text of
    // exactly MaxBytes passes.
    if (text.size() > JsonText::MaxBytes || JsonText::NestsDeeperThan(text, JsonText::MaxDepth)) {
        problem = "the level is over " + std::to_string(JsonText::MaxBytes) + " bytes or nests deeper than " +
                  std::to_string(JsonText::MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        // A number beyond a double is read as null by the game's files; a designer's level is refused.
        std::string storage;
        // Prepare may rewrite the text into storage; a result that starts at another address than
        // the text is taken as such a rewriting, and the level is refused instead of being read
        // with a changed value.
        if (JsonText::Prepare(text, storage).data() != text.data()) {
            problem = "the level holds a number too large to read";
            return std::nullopt;
        }
    } catch (const Engine::Storage::JsonError& error) {
        problem = std::string("the level cannot be read: ") + error.what();
        return std::nullopt;
    }
    try {
        return JsonValue::Parse(text);
    } catch (const Engine::Storage::JsonError& error) {
        problem = "the level is not valid JSON (" + ParserMessage(error.what()) + ")";
    }
    return std::nullopt;
}

// The level as the designer wrote it, or a message saying what is wrong with it.
std::optional<GameData> ReadLevel(const std::string& text, std::string& problem) {
    const std::optional<JsonValue> parsed = ParseLevelText(text, problem);
    if (!parsed) return std::nullopt;
    const JsonView& level = *parsed;
    if (!level.IsObject()) {
        problem = "the level is not a JSON object";
        return std::nullopt;
    }
    if (!level.Get("encodedLevel").IsString()) {
        problem = "the level needs \"encodedLevel\" as a string";
        return std::nullopt;
    }
    for (const char* name : {"boardNumber", "levelNo", "remainingMoves", "levelOfHardness"}) {
        // These members may be left out, but one that is present must be an int, because GetInt
        // reads them below.
        if (level.Has(name) && !level.Get(name).IsInt()) {
            problem = std::string("\"") + name + "\" must be a whole number from " +
                      std::to_string(std::numeric_limits<int>::min()) + " to " +
                      std::to_string(std::numeric_limits<int>::max());
            return std::nullopt;
        }
    }
    if (level.Has("presetNumbers") && !IsDigitList(level.Get("presetNumbers"))) {
        problem = "\"presetNumbers\" must be a list of digits from 1 to 9";
        return std::nullopt;
    }
    const std::string encoded = level.GetString("encodedLevel");
    // This checks the characters alone: the order of digits and separators is not looked at, and
    // an empty string passes.
    if (encoded.find_first_not_of("0123456789x;") != std::string::npos) {
        problem = "\"encodedLevel\" may hold only digits, \"x\" and \";\"";
        return std::nullopt;
    }
    std::vector<int> presets;
    for (const JsonView& number : level.GetArray("presetNumbers").Elements()) presets.push_back(number.AsInt());
    return GameData(encoded, level.GetInt("boardNumber"), level.GetInt("levelNo"), level.GetInt("remainingMoves"),
                    presets, level.GetInt("levelOfHardness"));
}

std::optional<std::vector<int>> ReadShots(const std::string& text, std::string& problem) {
    std::vector<int> shots;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        // "3,12" fails at the two-character item and "3,,5" at the empty one; "0,8" gives columns
        // 0 and 8.
        if (item.size() != 1 || item[0] < '0' || item[0] > '8') {
            problem = "shot \"" + item + "\" is not a column from 0 to 8";
            return std::nullopt;
        }
        shots.push_back(item[0] - '0');
    }
    // getline yields no empty item after a final comma, so "3,5," would pass as two shots without
    // the test of the last character.
    if (shots.empty() || (!text.empty() && text.back() == ',')) {
        problem = "the shot list is empty or ends with a comma";
        return std::nullopt;
    }
    return shots;
}

// Opened for reading only: nothing is made or changed in it.
bool CanReadFolder(const std::string& folder, std::string& problem) {
    std::error_code error;
    const std::filesystem::directory_iterator listing(folder, error);
    if (error) problem = error.message();
    return !error;
}

// Run calls this once the GameSession exists, because its constructor is what points GameStorage
// at the scratch folder.
void StoreAsOnlyLevel(const GameData& level) {
    namespace Loader = Src::Framework::LoaderSystem;
    Loader::JsonLevelConfig config;
    config.levels.push_back(level);
    Loader::LevelFiles::WriteLevelList(config);
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(0, 0));
}

}  // namespace

// The status does not depend on how the level ended: a lost game also gives 0, and the outcome
// goes to watchers.result. A StorageError from the session passes through to the caller.
int LevelReplay::Run(const ReplayOptions& options, std::ostream& errors, const ReplayWatchers& watchers) {
    std::string problem;
    const std::optional<GameData> level = ReadLevel(options.levelJson, problem);
    // A picture may show the level before any shot.
    const bool shotsOptional = watchers.atEnd && options.shots.empty();
    // After a bad level the shots are not read, and after bad shots the frame times are not
    // parsed, so problem keeps the message of the first fault.
    const std::optional<std::vector<int>> shots =
        !level ? std::nullopt : shotsOptional ? std::vector<int>{} : ReadShots(options.shots, problem);
    std::optional<ReplayFrameTimes> frameTimes =
        options.frameMs.empty() ? std::optional<ReplayFrameTimes>(ReplayFrameTimes()) : std::nullopt;
    if (level && shots && !frameTimes) frameTimes = ReplayFrameTimes::Parse(options.frameMs, options.seed, problem);
    if (!level || !shots || !frameTimes) {
        errors << options.commandName << ": " << problem << "\n";
        return 2;
    }

    if (options.dataDirectory && !CanReadFolder(*options.dataDirectory, problem)) {
        errors << options.commandName << ": cannot use the data folder " << *options.dataDirectory << ": " << problem
               << "\n";
        return 1;
    }
    // A replay stores its one level as the whole level list with the progress at its start: in a
    // player's folder that would cost every level and the place reached. So it always plays in a
    // folder of its own, and a named folder is only looked at.
    const ScratchFolder scratch("tenshot-replay-");
    // Locals are destroyed in reverse order, so the session closes before the scratch folder
    // object goes, and the watcher's handle below is released while the world still exists.
    SessionOptions session = SessionOptions::InScratchFolder(scratch.path);
    session.seed = options.seed;
    GameSession game(session);
    StoreAsOnlyLevel(*level);
    if (options.beforeStart) options.beforeStart();

    const std::shared_ptr<void> listening = watchers.beforePlay ? watchers.beforePlay(game.World()) : nullptr;
    ReplayPlatform platform(game.World(), *frameTimes);
    ReplayDriver driver(game.World(), platform);
    if (!driver.Start(Scenes::GameScene::Name)) {
        errors << options.commandName << ": the level never became playable\n";
        return 1;
    }
    const int multiplier = Src::Framework::GameBoard::Rules::Scoring::LevelMultiplier(level->levelNo);
    // Left empty without a shot watcher. Otherwise it borrows driver and multiplier, which outlive
    // Play, and asks for the rules board at the moment of the shot.
    std::function<void(int, int, int)> beforeShot;
    if (watchers.shot) {
        beforeShot = [&](int turn, int column, int number) {
            watchers.shot(ReplayShot{turn, column, number, driver.RulesBoard(), multiplier});
        };
    }
    const ReplayResult result = driver.Play(
        *shots,
        [&watchers](const ReplayTurn& turn) {
            if (watchers.turn) watchers.turn(turn);
        },
        beforeShot);
    // The result is told before atEnd, and atEnd runs while the session is still open, so it may
    // draw from the world.
    if (watchers.result) watchers.result(result);
    if (watchers.atEnd) watchers.atEnd(game.World());
    return 0;
}

}  // namespace Session
