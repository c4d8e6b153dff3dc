#pragma once

namespace Src::Framework::Player {

// Which chooser hands out the player's numbers once a level's preset numbers are used up.
enum class PlayerNumberCreationDifficulty { Easy = 0, Medium = 1, Hard = 2 };

}  // namespace Src::Framework::Player
