/*
 * Lines the progress bar up with the board's top edge plus a margin, and sets its z to 0.
 */
#include "Framework/GameBoard/BoardSettingsController.h"

namespace Src::Framework::GameBoard {

void BoardSettingsController::OverrideSettings(const GameBoard::BoardSettings& boardSettings) {
    if (!ProgressBar) return;
    const float y = boardSettings.TopPoint + YMarginForProgressPanel;
    ProgressBar->SetPosition({ProgressBar->Position().x, y, 0.0f});
}

}  // namespace Src::Framework::GameBoard
