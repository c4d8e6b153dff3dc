#pragma once

namespace Src::Framework::GameBoard::Rules {

// What removals and left-over moves are worth. Every figure is worked out wide and held to the range
// of an int, so a level with a huge level number or a long chain never wraps round to a negative score.
class Scoring {
public:
    static constexpr int BonusPerMove = 100;

    Scoring() = delete;

    // The level's multiplier: its levelNo + 1.
    static int LevelMultiplier(int levelNo);
    // Each tile a landing removes (the landed number and every matching neighbour).
    static int LandingPointsPerTile(int multiplier) { return multiplier; }
    // A landing that found `found` matching neighbours removes them and itself: (found + 1) x multiplier.
    static int LandingPoints(int found, int multiplier);
    // Each tile removed by the k-th board-wide check of a turn: (k + 1)^2 x multiplier.
    static int BoardCheckPointsPerTile(int check, int multiplier);
    // Each move left when the board is cleared.
    static int BonusPointsPerMove(int multiplier);
    // `count` items worth `each` points, and a score plus some points, both held to the range of an int.
    static int Times(int count, int each);
    static int Add(int score, int points);

private:
    static int Clamp(long long value);
};

}  // namespace Src::Framework::GameBoard::Rules
