/*
 * Moves a replay on after a win, or ends it on reaching the stored progress.
 */
#include "Framework/LoaderSystem/LevelChoice.h"

#include "Framework/Main/Counter.h"

namespace Src::Framework::LoaderSystem {

int LevelChoice::AfterWin(int playedPosition, int lastLevelNo) {
    const int next = Main::Counter::Next(playedPosition);
    // With lastLevelNo 5, a next of 4 is still a replay, while 5 is the progress itself.
    if (next < lastLevelNo) {
        replay = next;
    } else {
        replay.reset();
    }
    return next;
}

}  // namespace Src::Framework::LoaderSystem
