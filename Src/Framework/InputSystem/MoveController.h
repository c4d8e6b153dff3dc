#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/TweenHandle.h"
#include "Framework/GameBoard/Checkers/GameCheckController.h"
#include "Framework/InputSystem/MoveTweens.h"

namespace Src::Framework::InputSystem {

// Counts down the moves of the level on the move counter label and warns when few are left, until
// the level is won.
class MoveController : public Engine::Component {
public:
    // From this many moves left down, the alarm shows.
    static constexpr int AlarmMoves = 3;

    // Scene settings.
    Engine::Ref<GameBoard::Checkers::GameCheckController> GameCheck;
    Engine::Ref<Engine::Render::TextLabel> MovesCount;
    // The pulse after each decrease, played step by step.
    std::vector<MoveTweens> PulseSteps;
    Engine::Ref<Engine::SceneObject> AlarmSprite;

    // Moves left. Whoever sets it from outside (the board build, a reward) calls SetText afterwards.
    int Moves = 0;

    void SetText();
    void OnDecreaseMoveEvent();
    void OnGameEnd(bool isWin);
    void OnLevelWon();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void RestartPulse();
    void ShowAlarmIfLow();

    Engine::Tween::TweenHandle sequence;
    bool isLevelWon = false;
};

}  // namespace Src::Framework::InputSystem
