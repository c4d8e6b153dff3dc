#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/ScorePopups.h"

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Scenes {

// What the game scene shows around the board: the top bar (the pause button, then level, score and
// moves as one row of captions over numbers), the progress bar, the low-moves alarm, the praise text,
// the score popups and the objective panel.
struct GameHud {
    Engine::Ref<Engine::Render::TextLabel> Score;
    Engine::Ref<Engine::Render::TextLabel> Moves;
    Engine::Ref<Engine::Render::TextLabel> Level;
    Engine::Ref<Engine::Render::Button> Pause;
    Engine::Ref<Engine::SceneObject> Alarm;
    Engine::Ref<Engine::SceneObject> ProgressBar;
    Engine::Ref<Engine::Render::Sprite> ProgressMask;
    Engine::Ref<Engine::Render::TextLabel> Praise;
    Engine::Ref<Engine::SceneObject> ObjectivePanel;
    std::vector<Src::Framework::UI::ScorePopups::Popup> ScorePopups;

    static GameHud Build(Engine::World& world);
};

}  // namespace Scenes
