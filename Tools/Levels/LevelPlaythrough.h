#pragma once

#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "SeededRandom.h"

namespace Tools::Levels {

// How a simulated player picks a column for the number in hand.
enum class PlayerModel {
    Random,    // any open column, each as likely
    Sensible,  // the open column where the shot clears the most tiles, equals picked at random
};

struct PlaythroughResult {
    bool won = false;
    int shots = 0;
    int chooserNumbers = 0;  // numbers handed out after the preset numbers ran out
};

// Plays one whole level as the game does: the preset numbers first, then the game's chooser on the
// board as it stands, one turn after another by the game's rules, until the board is empty (won), full
// or out of moves (lost). The chooser's random start and the player's picks come from `random`.
class LevelPlaythrough {
    using Board = Src::Framework::GameBoard::Rules::Board;

public:
    static PlaythroughResult Play(const Board& start, const std::vector<int>& presets, int moves, PlayerModel model,
                                  SeededRandom& random);
    // The column `model` shoots `number` into; -1 when every column is full.
    static int PickColumn(const Board& board, int number, PlayerModel model, SeededRandom& random);
};

}  // namespace Tools::Levels
