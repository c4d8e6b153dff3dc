/*
 * The command line of the level tools. Run declares six subcommands whose options write straight
 * into local variables, parses once, and then hands the values to the class that does the work of
 * the chosen subcommand. Only the plain form of generate is carried out here, by Generate and
 * LevelJson; with a target difficulty it goes to CurveGenerator instead. Results go to standard
 * output and problems to standard error, and the value Run returns is the exit code. The tests
 * after parsing rely on their order, with generate as the case left over.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "LevelCommands.h"
#include "LevelGenerator.h"
#include "SolveCommand.h"
#include "LevelReport.h"
#include "CurveGenerator.h"
#include "DifficultyMeter.h"
#include "Session/CommandMain.h"

namespace {

// A number option kept within [least, most], its default shown in the help.
template <class Number, class Bound>
void AddBounded(CLI::App* command, const std::string& name, Number& value, const std::string& help, Bound least,
                Bound most) {
    // A value outside the range fails the parse, so code after it can rely on the bounds. The
    // default is captured at this moment, so `value` must already hold it when the option is
    // added.
    command->add_option(name, value, help)->check(CLI::Range(least, most))->capture_default_str();
}

// The ordered JSON type prints the fields in the order written here. Board number 0 is used for
// each generated level.
nlohmann::ordered_json LevelJson(const Tools::Levels::GeneratedLevel& level, int levelNo, int hardness) {
    return {{"encodedLevel", level.encodedLevel}, {"boardNumber", 0},
            {"levelNo", levelNo},                 {"remainingMoves", level.remainingMoves},
            {"presetNumbers", level.presetNumbers}, {"levelOfHardness", hardness}};
}

// Makes the whole list in memory and prints it at the end, so a failure halfway leaves standard
// output empty and the exit code 1.
int Generate(int count, std::uint32_t seed, int firstLevelNo, float easiest, float hardest, bool withSolutions) {
    Tools::Levels::LevelGenerator generator(seed);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    nlohmann::ordered_json solutions = nlohmann::ordered_json::array();
    for (int index = 0; index < count; ++index) {
        // Spreads the levels evenly from easiest to hardest: five levels from 0 to 1 get 0, 0.25,
        // 0.5, 0.75 and 1. A single level takes the easiest value, which also avoids dividing by
        // zero.
        const float difficulty = count > 1 ? easiest + (hardest - easiest) * index / (count - 1) : easiest;
        const auto level = generator.Generate(difficulty);
        if (!level) {
            std::cerr << "no winnable level found at difficulty " << difficulty << "\n";
            return 1;
        }
        // The hardness is the difficulty in tenths with the rest cut off: 0.25 becomes 2 and 1
        // becomes 10.
        levels.push_back(LevelJson(*level, firstLevelNo + index, static_cast<int>(difficulty * 10)));
        // Pushed together with its level, so both arrays have the same length and solutions[i]
        // belongs to levels[i].
        solutions.push_back(level->solution);
    }
    nlohmann::ordered_json out = {{"levels", levels}};
    // The solutions stand beside the list and not inside its levels, so the "levels" array is the
    // same with or without the flag.
    if (withSolutions) out["solutions"] = solutions;
    std::cout << out.dump(2) << "\n";
    return 0;
}

// CLI11 keeps references to the variables given to its options, so they are all declared at this
// function's level and outlive the parse.
int Run(int argc, char** argv) {
    CLI::App app{"tenshot-levels: tools for Tenshot's level designers"};
    Session::CommandMain::Describe(app, "tenshot-levels", TENSHOT_VERSION);
    // Exactly one subcommand has to be given. The last lines of this function depend on it: when
    // no other subcommand was parsed, it was generate.
    app.require_subcommand(1);

    auto* solve = app.add_subcommand("solve", "Find a winning shot sequence for every level of a level list");
    solve->footer("One line per level: \"N: c,c,c\" (columns from 0 that win with the preset numbers), \"N: no win "
                  "with the preset numbers\" (proven by a full search) or \"N: unknown after K positions\". Exit "
                  "code 0 when every level is won, 1 when some level is lost, 3 when some is unknown, 2 when the "
                  "list cannot be read.");
    std::string solvePath;
    std::uint64_t budget = Tools::Levels::LevelSolver::DefaultBudget;
    solve->add_option("FILE", solvePath, "Level list (\"levels\": [...])")->required();
    // Both bounds are spelled as 64-bit values because AddBounded deduces one type for the two,
    // and the upper one does not fit in 32 bits.
    AddBounded(solve, "--budget", budget, "Positions to search per level before giving up",
               std::uint64_t{1}, std::uint64_t{1'000'000'000'000});
    bool withDifficulty = false;
    // Separate from the options of report further down, so each subcommand shows and changes its
    // own defaults.
    Tools::Levels::ReportOptions measure;
    solve->add_flag("--difficulty", withDifficulty,
                    "Print each level's difficulty instead: 10 x log10(1 / win chance) over whole games with the "
                    "chooser's numbers, for a sensible and a random player, with the shortest win with the presets");
    // This option and --jobs are accepted without --difficulty too, but the plain solver run is
    // not given them.
    AddBounded(solve, "--games", measure.games, "With --difficulty: games played per player model and level",
               1, 1000000);
    AddBounded(solve, "--jobs", measure.jobs, "With --difficulty: levels measured at the same time (0: one per core)",
               0, Tools::Levels::LevelReport::MostJobs);

    auto* generate = app.add_subcommand("generate", "Make a list of winnable levels of rising difficulty");
    int count = 20;
    std::uint32_t seed = 1;
    int firstLevelNo = 0;
    float easiest = 0.0f;
    float hardest = 1.0f;
    bool withSolutions = false;
    // At least one level, so the list is not empty and Generate never divides by a negative count.
    generate->add_option("--count", count, "How many levels")->check(CLI::Range(1, 500));
    generate->add_option("--seed", seed, "Random seed");
    generate->add_option("--first-level-no", firstLevelNo, "levelNo of the first level");
    // --easiest and --hardest shape the plain list only. With --difficulty both ends come from its
    // range, and these two values are not passed on.
    generate->add_option("--easiest", easiest, "Difficulty of the first level, 0 to 1")->check(CLI::Range(0.0, 1.0));
    generate->add_option("--hardest", hardest, "Difficulty of the last level, 0 to 1")->check(CLI::Range(0.0, 1.0));
    generate->add_flag("--solutions", withSolutions, "Also print one winning sequence per level");
    // The options below write directly into the plan, whose own initial values become the defaults
    // shown in the help.
    Tools::Levels::CurvePlan plan;
    // Kept as text because one argument can hold one number or two. Being non-empty is also what
    // later selects the curve generator.
    std::string difficultyRange;
    std::string tileRange;
    generate->add_option("--difficulty", difficultyRange,
                         "TARGET or FROM:TO: make levels of this difficulty (as solve --difficulty prints it), rising "
                         "across the list, every tenth level a breather, sorted so the ten-level average never falls");
    generate->add_option("--tiles", tileRange, "With --difficulty: tiles per board, N or FROM:TO");
    AddBounded(generate, "--tolerance", plan.tolerance, "With --difficulty: how far a level may miss its target",
               0.0, 100.0);
    AddBounded(generate, "--breather-drop", plan.breatherDrop, "With --difficulty: how much easier a breather is",
               0.0, 100.0);
    AddBounded(generate, "--most-presets", plan.mostPresets, "With --difficulty: preset numbers per level at most",
               1, 12);
    AddBounded(generate, "--games", plan.games, "With --difficulty: games played per player model to measure a board",
               1, 1000000);
    // The least value is 1 here, while solve and report also take 0 for one job per core.
    AddBounded(generate, "--jobs", plan.jobs, "With --difficulty: levels made at the same time, one thread each",
               1, Tools::Levels::CurveGenerator::MostJobs);
    AddBounded(generate, "--attempts", plan.attempts, "With --difficulty: boards measured per level at most (boards that do not play out into a win are not counted)",
               1, 1000000);

    // Shared by the help of validate and show, the two that speak of levels by position.
    const std::string positions = "Positions count from 0: levels[0] is the first level of the list; rows from the top "
                                  "and columns from the left, also from 0.";
    const std::string formats = "Level list: the game's level file {\"levels\": [...]} or a database document "
                                "holding it under \"all_levels\"; - reads standard input";

    auto* validate = app.add_subcommand("validate", "Check a level list and print every problem with its level");
    validate->footer(positions + " Exit code 1 when anything is wrong, 0 otherwise.");
    std::string validatePath;
    // Bound to --boards of validate and of publish alike. Only one subcommand can run, so the two
    // never compete for it.
    int boards = 1;
    validate->add_option("FILE", validatePath, formats)->required();
    bool prove = false;
    // Has an effect only together with --prove, as it is passed on in no other case.
    std::uint64_t proveBudget = Tools::Levels::LevelSolver::DefaultBudget;
    validate->add_flag("--prove", prove, "Also search every level with the solver; a level not proven winnable is wrong");
    AddBounded(validate, "--budget", proveBudget, "With --prove: positions searched per level at most",
               std::uint64_t{1}, std::uint64_t{1'000'000'000'000});
    validate->add_option("--boards", boards, "How many board templates the game has (boards 0 to N-1)")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();

    auto* show = app.add_subcommand("show", "Draw levels' boards in the terminal: digits for tiles, dots for empty cells");
    show->footer(positions);
    std::string showPath;
    // An optional tells "not given" from position 0, which is the first level of the list.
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

    auto* report = app.add_subcommand("report", "Draw every level of one or more lists and their difficulty curve into a folder");
    report->footer("Writes DIR/levels.png (and levels-2.png, ... for every 50 levels more), DIR/levels/level-N.png "
                   "(level N's win shot by shot), DIR/difficulty.png, DIR/index.html, which opens from the disk, and "
                   "DIR/figures.json, whose figures the next report "
                   "into DIR uses again for every level that has not changed. Levels without a known win with their "
                   "presets are marked red.");
    Tools::Levels::ReportOptions reportOptions;
    // The flag says the opposite of the option it sets, so it is kept here and turned round after
    // the parse.
    bool measureAll = false;
    // Takes several files into a list and keeps the order given, which is the play order of the
    // report.
    report->add_option("FILE", reportOptions.paths,
                       formats + "; several lists are reported one after another, in play order, for example "
                                 "Data/built_in_levels.json Data/database.json")
        ->required();
    report->add_option("--out", reportOptions.folder, "The folder to write into (made when missing)")->required();
    AddBounded(report, "--budget", reportOptions.solverBudget, "Positions the solver searches per level at most",
               std::uint64_t{1}, std::uint64_t{1'000'000'000'000});
    AddBounded(report, "--games", reportOptions.games, "Games played per player model and level",
               1, 1000000);
    AddBounded(report, "--jobs", reportOptions.jobs, "Levels measured at the same time (0: one per core)",
               0, Tools::Levels::LevelReport::MostJobs);
    report->add_flag("--measure-all", measureAll, "Measure every level again, even those the last report measured");

    // A status here means the run is already over, so it is returned as the exit code. Without
    // one, exactly one subcommand was parsed and its variables are filled.
    if (const std::optional<int> status = Session::CommandMain::Parse(app, argc, argv)) return *status;
    if (report->parsed()) {
        reportOptions.reuse = !measureAll;
        // Progress is asked for only when standard error is a terminal, so output sent to a file
        // or a pipe does without it.
        reportOptions.progress = isatty(STDERR_FILENO) != 0;
        return Tools::Levels::LevelReport::Run(reportOptions, std::cout, std::cerr);
    }
    using Tools::Levels::LevelCommands;
    // Tested before the plain solve below, which would otherwise also catch a call with
    // --difficulty.
    if (solve->parsed() && withDifficulty) {
        // The measuring code works on a list of files, so the single one of solve becomes a list
        // of one.
        measure.paths = {solvePath};
        measure.solverBudget = budget;
        return Tools::Levels::LevelReport::PrintDifficulty(measure, std::cout, std::cerr);
    }
    if (solve->parsed()) return Tools::Levels::SolveCommand::Run(solvePath, budget, std::cout, std::cerr);
    if (validate->parsed()) {
        // An empty optional asks for the checks without a search; with --prove it carries the
        // budget for each level.
        return LevelCommands::Validate(validatePath, boards, std::cout, std::cerr,
                                       prove ? std::optional<std::uint64_t>(proveBudget) : std::nullopt);
    }
    if (show->parsed()) return LevelCommands::Show(showPath, showLevel, std::cout, std::cerr);
    if (publish->parsed()) return LevelCommands::Publish(publishPath, database, token, boards, std::cout, std::cerr);
    // Only generate reaches this point. A given --difficulty leads to the curve generator,
    // anything else to the plain list at the end.
    if (!difficultyRange.empty()) {
        // Without --tiles both ends stay at 5, so the boards are asked for with five tiles.
        double fewest = 5.0;
        double most = 5.0;
        // The order matters: ReadRange fills the two ends of the plan before IsDifficulty looks at
        // them, and || stops at the first failure. --tiles is read only when given, and the bounds
        // of 1 and 72 are then checked on what it left.
        if (!Tools::Levels::CurveGenerator::ReadRange(difficultyRange, plan.easiest, plan.hardest) ||
            !Tools::Levels::CurveGenerator::IsDifficulty(plan.easiest) ||
            !Tools::Levels::CurveGenerator::IsDifficulty(plan.hardest) ||
            (!tileRange.empty() && !Tools::Levels::CurveGenerator::ReadRange(tileRange, fewest, most)) || fewest < 1 ||
            most < 1 || most > 72) {
            std::cerr << "tenshot-levels: --difficulty and --tiles take N or FROM:TO (difficulty from 0 to "
                      << Tools::Levels::CurveGenerator::MostDifficulty << ", tiles from 1 to 72)\n";
            // Returned before any level is made, with the same code as other mistakes on the
            // command line.
            return Session::CommandMain::UsageError;
        }
        // These three options serve both ways of generating, so they live in their own variables
        // and are copied into the plan only here.
        plan.count = count;
        plan.seed = seed;
        plan.firstPosition = firstLevelNo;
        // The range is read as fractional numbers, and the cast drops what follows the point: 5.9
        // tiles would count as 5.
        plan.fewestTiles = static_cast<int>(fewest);
        plan.mostTiles = static_cast<int>(most);
        return Tools::Levels::CurveGenerator::Print(plan, withSolutions, std::cout, std::cerr);
    }
    return Generate(count, seed, firstLevelNo, easiest, hardest, withSolutions);
}

}  // namespace

// Every way out is one line on stderr: 2 for a command line that is wrong, 1 for anything else.
int main(int argc, char** argv) { return Session::CommandMain::Run("tenshot-levels", argc, argv, Run); }
