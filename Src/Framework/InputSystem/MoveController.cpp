#include "Framework/InputSystem/MoveController.h"

#include <string>

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {

using Main::BusSystem;

void MoveController::OnEnable() {
    BusSystem::DecreaseMoveEvent.Add(this, &MoveController::OnDecreaseMoveEvent);
    BusSystem::GameEndEvent.Add(this, &MoveController::OnGameEnd);
    BusSystem::LevelWonEvent.Add(this, &MoveController::OnLevelWon);
}

void MoveController::OnDisable() {
    BusSystem::DecreaseMoveEvent.Remove(this, &MoveController::OnDecreaseMoveEvent);
    BusSystem::GameEndEvent.Remove(this, &MoveController::OnGameEnd);
    BusSystem::LevelWonEvent.Remove(this, &MoveController::OnLevelWon);
}

void MoveController::Start() { sequence = GetWorld().Tweens().Sequence(); }

void MoveController::SetText() {
    if (Engine::Render::TextLabel* label = MovesCount.Get()) label->SetText(std::to_string(Moves));
}

void MoveController::OnDecreaseMoveEvent() {
    sequence.Kill();
    sequence = GetWorld().Tweens().Sequence();
    --Moves;
    // The game check decides on this copy, and a decrease always comes before the next check.
    if (GameCheck) GameCheck->MoveCount = Moves;
    SetText();
    RestartPulse();
    ShowAlarmIfLow();
}

void MoveController::OnGameEnd(bool) {
    if (AlarmSprite) AlarmSprite->SetActive(false);
}

void MoveController::RestartPulse() {
    Engine::Render::TextLabel* label = MovesCount.Get();
    if (label == nullptr) return;
    // Each step starts from wherever the label is, so a cut-off pulse carries on smoothly.
    for (const MoveTweens& step : PulseSteps) {
        sequence.Append(Engine::Tween::ScaleTo(label->Object(), step.TargetSize, step.Duration));
    }
}

void MoveController::OnLevelWon() {
    // The win's count-up runs the moves down to nothing: a warning then would read as a threat.
    isLevelWon = true;
    if (AlarmSprite) AlarmSprite->SetActive(false);
}

void MoveController::ShowAlarmIfLow() {
    if (isLevelWon || !AlarmSprite) return;
    if (Moves <= AlarmMoves && !AlarmSprite->ActiveSelf()) AlarmSprite->SetActive(true);
}

}  // namespace Src::Framework::InputSystem
