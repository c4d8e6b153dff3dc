/*
 * Reads the saved colour-blind preference on each call and returns the matching digit colours; any
 * non-zero value counts as on.
 */
#include "Scenes/Palette.h"

#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/Main/Preferences.h"

namespace Scenes {

Palette::DigitColours Palette::ChosenTileColours() {
    using Src::Framework::LoaderSystem::MenuController;
    return TileColours(Src::Framework::Main::Preferences::GetInt(MenuController::ColourBlindKey, 0) != 0);
}

}  // namespace Scenes
