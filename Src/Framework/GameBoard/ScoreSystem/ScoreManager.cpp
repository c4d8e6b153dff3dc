#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"

#include <string>

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::ScoreSystem {

using Main::BusSystem;

void ScoreManager::OnEnable() { BusSystem::AddPointsEvent.Add(this, &ScoreManager::OnAddPoints); }

void ScoreManager::OnDisable() { BusSystem::AddPointsEvent.Remove(this, &ScoreManager::OnAddPoints); }

void ScoreManager::OnDestroy() {
    sequence.Kill();
    if (Engine::SceneObject* label = ScoreCountTransform.Get()) Engine::Tween::KillTweensOf(*label);
}

void ScoreManager::OnAddPoints(int amount) {
    // Held at the largest score rather than wrapping round to a negative one.
    score = Rules::Scoring::Add(score, amount);
    RestartPulse();
    if (Engine::Render::TextLabel* text = ScoreCountText.Get()) text->SetText(std::to_string(score));
}

void ScoreManager::RestartPulse() {
    const bool hadPulse = sequence != Engine::Tween::TweenHandle{};
    sequence.Kill();
    sequence = GetWorld().Tweens().Sequence();
    Engine::SceneObject* label = ScoreCountTransform.Get();
    if (label == nullptr) return;
    // Points often arrive a frame apart; starting each pulse from the normal size keeps the label from
    // swelling a little more with every arrival.
    if (hadPulse) label->SetLocalScale(Engine::Vector3::One());
    sequence.Append(Engine::Tween::ScaleTo(*label, PulseScale, PulseHalfSeconds));
    sequence.Append(Engine::Tween::ScaleTo(*label, 1.0f, PulseHalfSeconds));
}

}  // namespace Src::Framework::GameBoard::ScoreSystem
