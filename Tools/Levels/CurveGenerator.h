#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DifficultyMeter.h"
#include "LevelDifficulty.h"
#include "LevelGenerator.h"

namespace Tools::Levels {

// What a run of generated levels should look like: difficulty from `easiest` to `hardest` across the
// run, boards from `fewestTiles` to `mostTiles`, and every tenth level of the game's list (counted
// from `firstPosition`) a breather `breatherDrop` easier and a third smaller.
struct CurvePlan {
    int count = 1;
    int firstPosition = 0;  // position of the first level in the game's list, also its levelNo
    double easiest = 10.0;
    double hardest = 10.0;
    double tolerance = 1.5;
    double breatherDrop = 10.0;
    int fewestTiles = 5;
    int mostTiles = 5;
    int mostPresets = 7;
    int attempts = 60;
    int games = DifficultyMeter::DefaultGames;  // games per player model for each measure
    std::uint32_t seed = 1;
    int jobs = 1;  // places made at the same time, each on a thread of its own
};

struct CurveLevel {
    GeneratedLevel level;
    LevelDifficulty difficulty;
    double target = 0.0;
    bool withinTolerance = true;
};

// Makes levels to a difficulty curve: for each place, random boards of the planned size are played
// out into winnable levels and measured until one lands within the tolerance of the planned
// difficulty (or, after all attempts, the closest one). Then the levels that are not breathers are put
// in order of measured difficulty, so the ten-level average can only rise.
class CurveGenerator {
public:
    static constexpr int MostJobs = 16;

    explicit CurveGenerator(const CurvePlan& plan) : plan(plan) {}

    // `tenshot-levels generate --difficulty`: prints {"levels": [...]} (and "solutions" when asked) with
    // levelNo counted on from the first position and each level's difficulty in tenths, rounded, as
    // levelOfHardness. Exit 1 when some place got no level, or when some level missed its target by
    // more than the tolerance: the list is still printed, and each such level is named on `err`.
    static int Print(const CurvePlan& plan, bool withSolutions, std::ostream& out, std::ostream& err);
    // Reads "FROM" or "FROM:TO" into two numbers; false for anything else.
    static bool ReadRange(const std::string& text, double& from, double& to);
    // No level can be harder than this: with at most 12 preset numbers and 9 columns a random player
    // wins at least once in 9^12 tries, a difficulty of about 114.5.
    static constexpr double MostDifficulty = 120.0;
    // Whether a target can be a level's difficulty at all: from 0 (every random player wins) up.
    static bool IsDifficulty(double target) { return target >= 0.0 && target <= MostDifficulty; }

    // Nothing when some place got no winnable level at all; `log` hears about places that missed, and
    // each level made tells whether it is within the tolerance.
    std::optional<std::vector<CurveLevel>> Generate(std::ostream& log);

private:
    // Every place draws from a generator of its own, seeded by the plan's seed and the place, so the
    // levels do not depend on how many jobs made them.
    std::optional<CurveLevel> MakeLevel(int index, std::string& note) const;
    double TargetAt(int index) const;
    int TilesAt(int index) const;
    void SortByDifficulty(std::vector<CurveLevel>& levels) const;

    CurvePlan plan;
};

}  // namespace Tools::Levels
