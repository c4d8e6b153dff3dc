/*
 * Reads the stored colour-blind key on every call; a missing key counts as 0 and gives the
 * standard digit colours.
 */
#include "Framework/UI/Palette.h"

#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::UI {

Palette::DigitColours Palette::ChosenTileColours() {
    using Src::Framework::LoaderSystem::MenuController;
    return TileColours(Src::Framework::Main::Preferences::GetInt(MenuController::ColourBlindKey, 0) != 0);
}

}  // namespace Src::Framework::UI
