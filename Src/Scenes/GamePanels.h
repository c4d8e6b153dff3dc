#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Button.h"
#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"
#include "Framework/InputSystem/HintFinder.h"
#include "Framework/InputSystem/MoveController.h"
#include "Framework/UI/LosePanel.h"
#include "Framework/UI/PausePanel.h"
#include "Framework/UI/WinPanel.h"

namespace Engine {
class World;
}

namespace Scenes {

// The game scene's end-of-level panels, drawn over the board: the win panel (stars, points, Next and
// Menu), the lose panel (why the level was lost; Retry alone, or Retry with the five-more-moves
// button, and Menu) and the pause panel (Resume, Hint, Restart, Menu, then the sound and vibration
// switches) that the top bar's pause button opens. It also starts the advertisement network, which the
// panels' buttons and the revive rely on.
struct GamePanels {
    Engine::Ref<Src::Framework::UI::WinPanel> Win;
    Engine::Ref<Src::Framework::UI::LosePanel> Lose;
    Engine::Ref<Src::Framework::UI::PausePanel> Pause;

    static GamePanels Build(Engine::World& world,
                            const Engine::Ref<Src::Framework::GameBoard::ScoreSystem::ScoreManager>& score,
                            const Engine::Ref<Src::Framework::InputSystem::MoveController>& moves,
                            const Engine::Ref<Engine::Render::Button>& pauseButton = {},
                            const Engine::Ref<Src::Framework::InputSystem::HintFinder>& hints = {});
};

}  // namespace Scenes
