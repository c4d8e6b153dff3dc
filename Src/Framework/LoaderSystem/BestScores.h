#pragma once

#include <string_view>
#include <vector>

namespace Src::Framework::LoaderSystem {

// The best score of every level won, by level position, in a file of its own beside the level files,
// which keep their formats: {"bestScores": [s0, s1, ...]}, 0 for a level not won yet. Like the level
// files, each call throws on failure with a message ready for the log, and a file that is there but
// cannot be read is kept aside as "<name>.broken-<UTC time>" before a new one is written.
class BestScores {
public:
    static constexpr std::string_view FileName = "best_scores";
    // More positions than any level list the game stores; a longer array is cut here.
    static constexpr std::size_t MostLevels = 1'000'000;

    BestScores() = delete;

    // Empty when there is no file yet. An entry that is not a whole number of 0 or more reads as 0.
    static std::vector<int> Read();
    // Keeps `score` when it beats the stored best of `position`; true when it did.
    static bool Record(int position, int score);
};

}  // namespace Src::Framework::LoaderSystem
