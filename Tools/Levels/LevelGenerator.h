#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Tools::Levels {

struct GeneratedLevel {
    std::string encodedLevel;
    std::vector<int> presetNumbers;
    int remainingMoves = 0;
    std::vector<int> solution;  // one winning shot sequence
};

// Makes levels that are known to be winnable: a random board hanging from the top is played out by
// picking, for each shot, a column and a number that clears that column's last tile; the numbers
// picked become the level's preset numbers and the columns its solution.
class LevelGenerator {
public:
    explicit LevelGenerator(std::uint32_t seed) : random(seed) {}

    // `difficulty` from 0 (first level) to 1 (hardest): more tiles, taller columns, fewer spare moves.
    std::optional<GeneratedLevel> Generate(float difficulty, int attempts = 20000);

    // One try at a level: a random board of `tiles` tiles in columns of at most `maxHeight`, played out
    // as above in at most `maxShots` shots; nothing when the play-out did not clear it.
    std::optional<GeneratedLevel> Candidate(int tiles, int maxHeight, int maxShots);

private:
    std::string RandomBoard(float difficulty);
    std::string RandomBoard(int tiles, int maxHeight);
    // Plays the board out with helpful numbers; fills the level's presets and solution on success.
    bool PlayOut(const std::string& encoded, int maxShots, GeneratedLevel& level);

    std::mt19937 random;
};

}  // namespace Tools::Levels
