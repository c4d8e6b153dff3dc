#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardSettings.h"

namespace Src::Framework::GameBoard {

// Fits the scene's fixed pieces to the board in play; boards differ in height.
class BoardSettingsController final : public Engine::Component {
public:
    // Scene settings. The camera is kept for layouts that will need it; nothing reads it yet.
    Engine::Ref<Engine::Render::Camera> Cam;
    Engine::Ref<Engine::SceneObject> ProgressBar;
    // How far above the board's top edge the progress bar sits.
    float YMarginForProgressPanel = 0.0f;

    // Moves the progress bar to just above the board, keeping its x.
    void OverrideSettings(const GameBoard::BoardSettings& boardSettings);
};

}  // namespace Src::Framework::GameBoard
