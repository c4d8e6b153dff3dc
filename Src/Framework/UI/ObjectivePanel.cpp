#include "Framework/UI/ObjectivePanel.h"

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using Main::BusSystem;

void ObjectivePanel::OnEnable() { BusSystem::GameReadyEvent.Add(this, &ObjectivePanel::OnGameReady); }

void ObjectivePanel::OnDisable() { BusSystem::GameReadyEvent.Remove(this, &ObjectivePanel::OnGameReady); }

void ObjectivePanel::OnGameReady() {
    if (ObjectivePanelRoot) ObjectivePanelRoot->SetActive(true);
    isGameReady = true;
}

void ObjectivePanel::Update() {
    if (!isGameReady) return;
    if (!HasPlayedThrough(ObjectiveAnimator) || !HasPlayedThrough(GoalsAnimator)) return;
    isGameReady = false;
    BusSystem::CallGameStartEvent();
    if (ObjectivePanelRoot) ObjectivePanelRoot->SetActive(false);
}

bool ObjectivePanel::HasPlayedThrough(const Engine::Ref<Engine::Render::Animator>& animator) {
    // A panel without one of its animations has nothing to wait for; play must not be held up by it.
    return !animator || animator->NormalizedTime() >= 1.0f;
}

}  // namespace Src::Framework::UI
