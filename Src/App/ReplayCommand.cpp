#include "App/ReplayCommand.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>

#include "App/GameSession.h"
#include "App/ReplayDriver.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "Scenes/GameScene.h"

namespace App {

namespace {

using Src::Framework::LoaderSystem::GameData;

// A folder of its own for a replay that was given none, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("tenshot-replay-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

bool IsIntegerArray(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value) {
        if (!item.is_number_integer()) return false;
    }
    return true;
}

// The level as the designer wrote it, or a message saying what is wrong with it.
std::optional<GameData> ReadLevel(const std::string& text, std::string& problem) {
    const nlohmann::json level = nlohmann::json::parse(text, nullptr, false);
    if (level.is_discarded() || !level.is_object()) {
        problem = "the level is not a JSON object";
        return std::nullopt;
    }
    if (!level.contains("encodedLevel") || !level["encodedLevel"].is_string()) {
        problem = "the level needs \"encodedLevel\" as a string";
        return std::nullopt;
    }
    for (const char* name : {"boardNumber", "levelNo", "remainingMoves", "levelOfHardness"}) {
        if (level.contains(name) && !level[name].is_number_integer()) {
            problem = std::string("\"") + name + "\" must be a whole number";
            return std::nullopt;
        }
    }
    if (level.contains("presetNumbers") && !IsIntegerArray(level["presetNumbers"])) {
        problem = "\"presetNumbers\" must be a list of whole numbers";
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
    if (!level || !shots) {
        errors << "tenshot replay: " << problem << "\n";
        return 2;
    }

    std::optional<ScratchFolder> scratch;
    if (!options.dataDirectory) scratch.emplace();
    SessionOptions session;
    session.dataDirectory = options.dataDirectory ? std::filesystem::path(*options.dataDirectory) : scratch->path;
    session.seed = options.seed;
    session.writeLogFile = options.dataDirectory.has_value();
    session.scratchFolder = scratch.has_value();
    GameSession game(session);
    StoreAsOnlyLevel(*level);

    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    ReplayDriver driver(game.World(), platform);
    if (!driver.Start(Scenes::GameScene::Name)) {
        errors << "tenshot replay: the level never became playable\n";
        return 1;
    }
    const ReplayResult result = driver.Play(*shots, [&out](const ReplayTurn& turn) { out << TurnLine(turn).dump() << "\n"; });
    const nlohmann::ordered_json last = {
        {"result", result.result}, {"score", result.score}, {"moves", result.moves}, {"board", result.board}};
    out << last.dump() << "\n";
    if (atEnd) atEnd(game.World());
    return 0;
}

}  // namespace App
