#include <CLI/CLI.hpp>
#include <exception>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "LevelCommands.h"
#include "LevelGenerator.h"
#include "SolveCommand.h"

namespace {

nlohmann::ordered_json LevelJson(const Tools::Levels::GeneratedLevel& level, int levelNo, int hardness) {
    return {{"encodedLevel", level.encodedLevel}, {"boardNumber", 0},
            {"levelNo", levelNo},                 {"remainingMoves", level.remainingMoves},
            {"presetNumbers", level.presetNumbers}, {"levelOfHardness", hardness}};
}

int Generate(int count, std::uint32_t seed, int firstLevelNo, float easiest, float hardest, bool withSolutions) {
    Tools::Levels::LevelGenerator generator(seed);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    nlohmann::ordered_json solutions = nlohmann::ordered_json::array();
    for (int index = 0; index < count; ++index) {
        const float difficulty = count > 1 ? easiest + (hardest - easiest) * index / (count - 1) : easiest;
        const auto level = generator.Generate(difficulty);
        if (!level) {
            std::cerr << "no winnable level found at difficulty " << difficulty << "\n";
            return 1;
        }
        levels.push_back(LevelJson(*level, firstLevelNo + index, static_cast<int>(difficulty * 10)));
        solutions.push_back(level->solution);
    }
    nlohmann::ordered_json out = {{"levels", levels}};
    if (withSolutions) out["solutions"] = solutions;
    std::cout << out.dump(2) << "\n";
    return 0;
}

int Run(int argc, char** argv);

}  // namespace

// Every way out is one line on stderr: 2 for a command line that is wrong, 1 for anything else.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "tenshot-levels: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "tenshot-levels: stopped by an unknown failure\n";
    }
    return 1;
}

namespace {

int Run(int argc, char** argv) {
    CLI::App app{"tenshot-levels: tools for Tenshot's level designers"};
    app.set_version_flag("--version", std::string("tenshot-levels ") + TENSHOT_VERSION);
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.require_subcommand(1);

    auto* solve = app.add_subcommand("solve", "Find a winning shot sequence for every level of a level list");
    solve->footer("One line per level: \"N: c,c,c\" (columns from 0 that win with the preset numbers), \"N: no win "
                  "with the preset numbers\" (proven by a full search) or \"N: unknown after K positions\". Exit "
                  "code 0 when every level is won, 1 when some level is lost, 3 when some is unknown, 2 when the "
                  "list cannot be read.");
    std::string solvePath;
    std::uint64_t budget = Tools::Levels::LevelSolver::DefaultBudget;
    solve->add_option("FILE", solvePath, "Level list (\"levels\": [...])")->required();
    solve->add_option("--budget", budget, "Positions to search per level before giving up")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1'000'000'000'000}))
        ->capture_default_str();

    auto* generate = app.add_subcommand("generate", "Make a list of winnable levels of rising difficulty");
    int count = 20;
    std::uint32_t seed = 1;
    int firstLevelNo = 0;
    float easiest = 0.0f;
    float hardest = 1.0f;
    bool withSolutions = false;
    generate->add_option("--count", count, "How many levels")->check(CLI::Range(1, 500));
    generate->add_option("--seed", seed, "Random seed");
    generate->add_option("--first-level-no", firstLevelNo, "levelNo of the first level");
    generate->add_option("--easiest", easiest, "Difficulty of the first level, 0 to 1")->check(CLI::Range(0.0, 1.0));
    generate->add_option("--hardest", hardest, "Difficulty of the last level, 0 to 1")->check(CLI::Range(0.0, 1.0));
    generate->add_flag("--solutions", withSolutions, "Also print one winning sequence per level");

    const std::string positions = "Positions count from 0: levels[0] is the first level of the list; rows from the top "
                                  "and columns from the left, also from 0.";
    const std::string formats = "Level list: the game's level file {\"levels\": [...]} or a database document "
                                "holding it under \"all_levels\"";

    auto* validate = app.add_subcommand("validate", "Check a level list and print every problem with its level");
    validate->footer(positions + " Exit code 1 when anything is wrong, 0 otherwise.");
    std::string validatePath;
    int boards = 1;
    validate->add_option("FILE", validatePath, formats)->required();
    validate->add_option("--boards", boards, "How many board templates the game has (boards 0 to N-1)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();

    auto* show = app.add_subcommand("show", "Draw levels' boards in the terminal: digits for tiles, dots for empty cells");
    show->footer(positions);
    std::string showPath;
    std::optional<int> showLevel;
    show->add_option("FILE", showPath, formats)->required();
    show->add_option("--level", showLevel, "Position of the one level to draw (all levels when left out)");

    auto* publish = app.add_subcommand("publish", "Validate a level list, then write it to the database node all_levels");
    publish->footer("Sends PUT <URL>/all_levels.json only when validation finds nothing. The access token goes as the "
                    "auth query parameter and is never printed.");
    std::string publishPath;
    std::string database;
    std::string token;
    publish->add_option("FILE", publishPath, formats)->required();
    publish->add_option("--database", database, "The database's root address (https)")->required();
    publish->add_option("--token", token,
                        "Access token; default: the environment variable TENSHOT_DATABASE_TOKEN, which other "
                        "users of the machine cannot see in the process list");
    publish->add_option("--boards", boards, "How many board templates the game has (boards 0 to N-1)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();

    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "tenshot-levels: " + std::string(error.what()) + " (see --help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    using Tools::Levels::LevelCommands;
    if (solve->parsed()) return Tools::Levels::SolveCommand::Run(solvePath, budget, std::cout, std::cerr);
    if (validate->parsed()) return LevelCommands::Validate(validatePath, boards, std::cout, std::cerr);
    if (show->parsed()) return LevelCommands::Show(showPath, showLevel, std::cout, std::cerr);
    if (publish->parsed()) return LevelCommands::Publish(publishPath, database, token, boards, std::cout, std::cerr);
    return Generate(count, seed, firstLevelNo, easiest, hardest, withSolutions);
}

}  // namespace
