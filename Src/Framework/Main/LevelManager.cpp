/*
 * Writes the level number into whichever labels the scene has set; changing LevelCount shows
 * nothing until SetText runs again.
 */
#include "Framework/Main/LevelManager.h"

#include <string>

namespace Src::Framework::Main {

void LevelManager::SetText() {
    if (LevelCountText) LevelCountText->SetText("Level\n" + std::to_string(LevelCount));
    if (LevelNumberText) LevelNumberText->SetText(std::to_string(LevelCount));
}

}  // namespace Src::Framework::Main
