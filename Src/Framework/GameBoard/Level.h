#pragma once

#include <string>
#include <vector>

namespace Src::Framework::GameBoard {

// The level being built.
struct Level {
    // As stored in the level list; the number shown to the player is one more.
    int LevelNo = 0;
    // Which board template to use.
    int BoardNumber = 0;
    std::string EncodedLevel;
    int RemainingMoves = 0;
    // The first numbers the player is handed, fixed by the level; later ones are chosen from the board.
    std::vector<int> PresetNumbers;
};

}  // namespace Src::Framework::GameBoard
