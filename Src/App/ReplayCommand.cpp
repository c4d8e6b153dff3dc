#include "App/ReplayCommand.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

#include "App/GameSession.h"
#include "App/ReplayDriver.h"
#include "App/ReplayEventLog.h"
#include "App/ScratchFolder.h"
#include "App/ReplayFrameTimes.h"
#include "App/ReplayPlatform.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnScript.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "Scenes/GameScene.h"

namespace App {

namespace {

using Src::Framework::LoaderSystem::GameData;

// A whole number that the game's 32-bit fields hold as it is written, never narrowed.
bool IsStoredWholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The player is handed single digits only: anything else cannot be drawn on a tile or matched.
bool IsDigitList(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value) {
        if (!item.is_number_integer() || item.get<std::int64_t>() < 1 || item.get<std::int64_t>() > 9) return false;
    }
    return true;
}

// The parser's own words without its "[json.exception...] " prefix.
std::string ParserMessage(const nlohmann::json::exception& error) {
    const std::string text = error.what();
    const std::size_t end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

std::optional<nlohmann::json> ParseLevelText(const std::string& text, std::string& problem) {
    using Engine::Storage::JsonText;
    if (text.size() > JsonText::MaxBytes || JsonText::NestsDeeperThan(text, JsonText::MaxDepth)) {
        problem = "the level is over " + std::to_string(JsonText::MaxBytes) + " bytes or nests deeper than " +
                  std::to_string(JsonText::MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        JsonText::Check(text);
    } catch (const Engine::Storage::JsonError& error) {
        problem = std::string("the level cannot be read: ") + error.what();
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& error) {
        problem = "the level holds a number too large to read (" + ParserMessage(error) + ")";
    } catch (const nlohmann::json::exception& error) {
        problem = "the level is not valid JSON (" + ParserMessage(error) + ")";
    }
    return std::nullopt;
}

// The level as the designer wrote it, or a message saying what is wrong with it.
std::optional<GameData> ReadLevel(const std::string& text, std::string& problem) {
    const std::optional<nlohmann::json> parsed = ParseLevelText(text, problem);
    if (!parsed) return std::nullopt;
    const nlohmann::json& level = *parsed;
    if (!level.is_object()) {
        problem = "the level is not a JSON object";
        return std::nullopt;
    }
    if (!level.contains("encodedLevel") || !level["encodedLevel"].is_string()) {
        problem = "the level needs \"encodedLevel\" as a string";
        return std::nullopt;
    }
    for (const char* name : {"boardNumber", "levelNo", "remainingMoves", "levelOfHardness"}) {
        if (level.contains(name) && !IsStoredWholeNumber(level[name])) {
            problem = std::string("\"") + name + "\" must be a whole number from " +
                      std::to_string(std::numeric_limits<int>::min()) + " to " +
                      std::to_string(std::numeric_limits<int>::max());
            return std::nullopt;
        }
    }
    if (level.contains("presetNumbers") && !IsDigitList(level["presetNumbers"])) {
        problem = "\"presetNumbers\" must be a list of digits from 1 to 9";
        return std::nullopt;
    }
    const std::string encoded = level["encodedLevel"];
    if (encoded.find_first_not_of("0123456789x;") != std::string::npos) {
        problem = "\"encodedLevel\" may hold only digits, \"x\" and \";\"";
        return std::nullopt;
    }
    return GameData(encoded, level.value("boardNumber", 0), level.value("levelNo", 0), level.value("remainingMoves", 0),
                    level.value("presetNumbers", std::vector<int>{}), level.value("levelOfHardness", 0));
}

std::optional<std::vector<int>> ReadShots(const std::string& text, std::string& problem) {
    std::vector<int> shots;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item.size() != 1 || item[0] < '0' || item[0] > '8') {
            problem = "shot \"" + item + "\" is not a column from 0 to 8";
            return std::nullopt;
        }
        shots.push_back(item[0] - '0');
    }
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

void StoreAsOnlyLevel(const GameData& level) {
    namespace Loader = Src::Framework::LoaderSystem;
    Loader::JsonLevelConfig config;
    config.levels.push_back(level);
    Loader::LevelFiles::WriteLevelList(config);
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(0, 0));
}

nlohmann::ordered_json TurnLine(const ReplayTurn& turn) {
    return {{"turn", turn.turn},         {"column", turn.column}, {"number", turn.number}, {"fired", turn.fired},
            {"board", turn.board},       {"score", turn.score},   {"moves", turn.moves}};
}

namespace Rules = Src::Framework::GameBoard::Rules;

nlohmann::ordered_json CellsJson(const auto& cells) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Rules::Cell& cell : cells) list.push_back({cell.Column, cell.Row});
    return list;
}

nlohmann::ordered_json CloseUpJson(const Rules::CloseUpStep& closeUp) {
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (int column = 0; column < Rules::Board::ColumnCount; ++column) {
        for (const Rules::TileMove move : closeUp.columns[static_cast<std::size_t>(column)]) {
            moves.push_back({{"column", column}, {"from", move.FromRow}, {"to", move.ToRow}});
        }
    }
    return {{"step", "closeUp"}, {"moves", moves}};
}

// The steps the game plays for the shot, in order, as the rules write them.
nlohmann::ordered_json ScriptLine(int turn, const Rules::TurnScript& script) {
    const Rules::LandingStep& landing = script.landing;
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    if (landing.fired) {
        steps.push_back({{"step", "landing"},
                         {"cell", {landing.landed.Column, landing.landed.Row}},
                         {"number", landing.number},
                         {"takes", CellsJson(landing.matching)},
                         {"pointsPerTile", landing.pointsPerTile}});
    }
    for (std::size_t index = 0; index < script.closeUps.size(); ++index) {
        steps.push_back(CloseUpJson(script.closeUps[index]));
        if (index >= script.boardChecks.size()) continue;
        const Rules::BoardCheckStep& check = script.boardChecks[index];
        steps.push_back({{"step", "boardCheck"},
                         {"check", check.check},
                         {"takes", CellsJson(check.removed)},
                         {"pointsPerTile", check.pointsPerTile}});
    }
    return {{"turn", turn}, {"fired", landing.fired}, {"points", script.Points()}, {"script", steps}};
}

}  // namespace

int ReplayCommand::Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors) {
    return Run(options, out, errors, {});
}

int ReplayCommand::Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors,
                       const std::function<void(Engine::World&)>& atEnd) {
    std::string problem;
    const std::optional<GameData> level = ReadLevel(options.levelJson, problem);
    // A screenshot may show the level before any shot.
    const bool shotsOptional = atEnd && options.shots.empty();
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
    SessionOptions session;
    session.dataDirectory = scratch.path;
    session.seed = options.seed;
    session.writeLogFile = false;
    session.scratchFolder = true;
    GameSession game(session);
    StoreAsOnlyLevel(*level);
    if (options.beforeStart) options.beforeStart();

    // Listening before the scene is loaded, so it hears each event before any of the scene's handlers.
    std::optional<ReplayEventLog> eventLog;
    if (options.events) eventLog.emplace(game.World(), [&out](const std::string& line) { out << line << "\n"; });
    ReplayPlatform platform(game.World(), *frameTimes);
    ReplayDriver driver(game.World(), platform);
    if (!driver.Start(Scenes::GameScene::Name)) {
        errors << options.commandName << ": the level never became playable\n";
        return 1;
    }
    const int multiplier = Rules::Scoring::LevelMultiplier(level->levelNo);
    std::function<void(int, int, int)> printScript;
    if (options.events) {
        printScript = [&](int turn, int column, int number) {
            out << ScriptLine(turn, Rules::TurnScript::Write(driver.RulesBoard(), column, number, multiplier)).dump()
                << "\n";
        };
    }
    const ReplayResult result = driver.Play(
        *shots, [&out](const ReplayTurn& turn) { out << TurnLine(turn).dump() << "\n"; }, printScript);
    const nlohmann::ordered_json last = {
        {"result", result.result}, {"score", result.score}, {"moves", result.moves}, {"board", result.board}};
    out << last.dump() << "\n";
    if (atEnd) atEnd(game.World());
    return 0;
}

}  // namespace App
