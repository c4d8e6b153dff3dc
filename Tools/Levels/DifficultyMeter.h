#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "LevelDifficulty.h"
#include "LevelPlaythrough.h"

namespace Tools::Levels {

// Measures a level's difficulty (see LevelDifficulty) by playing it through to the end again and again,
// every move of it, with the numbers the game hands out (preset numbers, then the chooser's) and the
// columns each player model picks. The games are seeded from the level itself, so the same level always
// measures the same, whichever list or position it stands at and however many threads measure.
class DifficultyMeter {
    using Board = Src::Framework::GameBoard::Rules::Board;

public:
    static constexpr int DefaultGames = 4000;
    // Names the way figures are measured; a stored figure is only reused under the same name. Change it
    // whenever the measure, the player models or the chooser change.
    static std::string Version(int games = DefaultGames);

    explicit DifficultyMeter(int gamesPerModel = DefaultGames) : games(gamesPerModel) {}

    LevelDifficulty Measure(const Board& board, const std::vector<int>& presetNumbers, int moves) const;
    ModelFigures MeasureModel(const Board& board, const std::vector<int>& presetNumbers, int moves,
                              PlayerModel model) const;

    static std::uint64_t SeedOf(const Board& board, const std::vector<int>& presetNumbers, int moves, PlayerModel model);

private:
    int games;
};

}  // namespace Tools::Levels
