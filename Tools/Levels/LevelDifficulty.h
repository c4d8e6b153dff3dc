#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools::Levels {

// How hard a level is, measured by playing every shot sequence that its preset numbers and moves
// allow through the game's rules. A sequence is a column per preset number, each into a column that is
// not full; it ends when the board is empty (a win), full, or the presets or moves run out.
struct LevelDifficulty {
    enum class Verdict { Won, Lost, Unknown };

    Verdict verdict = Verdict::Unknown;
    // The chance that a player who shoots each preset number into an open column picked at random wins.
    double winChance = 0.0;
    // Open columns for the first shot, and how many of them still lead to a win.
    int openFirstShots = 0;
    int winningFirstShots = 0;
    // The shortest winning sequence (empty unless Won); among the shortest, the one that comes first
    // when columns are tried from the left.
    std::vector<int> shortestWin;
    // Positions (board and shots made) the search went through.
    std::uint64_t positions = 0;

    // The one figure designers sort by: 10 x log10(1 / winChance). A level that one random player in
    // ten wins scores 10, one in a hundred 20, one in a thousand 30. Empty when the level cannot be won
    // or the search stopped.
    std::optional<double> Score() const;
    // "won", "no win" or "unknown".
    std::string VerdictText() const;
};

}  // namespace Tools::Levels
