#pragma once

namespace Src::Framework::GameBoard::Rules {

enum class GameOutcome { Continue, Win, Lose };

// How a settled turn ends the level, or does not.
class GameEnd {
public:
    GameEnd() = delete;

    // An empty board wins, even when the last move is gone; a full board of 81 tiles or no moves left
    // loses; anything else plays on.
    static GameOutcome Decide(int tileCount, int movesLeft);
    // A board of 81 tiles loses whatever moves are left.
    static bool IsFullBoard(int tileCount);
    // Only a loss by running out of moves can be undone with more moves.
    static bool LostByOutOfMoves(int movesLeft) { return movesLeft <= 0; }
};

}  // namespace Src::Framework::GameBoard::Rules
