#pragma once

#include <optional>

namespace Src::Framework::LoaderSystem {

// Which level the game scene plays: the one the stored progress names, or a level already won that the
// player picked on the Levels screen to play again. A replay is never stored and never moves the
// progress; it lasts until the menu shows again.
class LevelChoice {
public:
    LevelChoice() = delete;

    // `position` is a level already won: below the stored progress.
    static void Replay(int position) { replay = position; }
    static void Clear() { replay.reset(); }
    static std::optional<int> ReplayPosition() { return replay; }

    // After the level in play has been won: the next replay, or back to the progress once the next
    // level is the one the progress names. Returns the position of the level Next plays.
    static int AfterWin(int playedPosition, int lastLevelNo);

private:
    static inline std::optional<int> replay;
};

}  // namespace Src::Framework::LoaderSystem
