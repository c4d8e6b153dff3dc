/*
 * Pops up a randomly picked praise, holds it and shrinks it away, with a sound if audio is on.
 * Show first stops whatever an earlier call left running, then starts two separate scale sequences
 * on the same label and a routine that switches the label off. Only their timing keeps these three
 * from overlapping.
 */
#include "Framework/UI/FeedbackText.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using Engine::Tween::ScaleTo;

void FeedbackText::Show() {
    Engine::Render::TextLabel* label = Label.Get();
    if (label == nullptr || Texts.empty()) return;
    Engine::SceneObject& labelObject = label->Object();

    StopPraise();
    labelObject.SetLocalScale(Engine::Vector3::Zero());
    const int pick = Engine::Random::Range(0, static_cast<int>(Texts.size()));
    label->SetText(Texts[static_cast<std::size_t>(pick)]);
    labelObject.SetActive(true);

    StartScaleUp(labelObject);
    StartScaleDown(labelObject);
    if (Main::BusSystem::IsAudioOn) {
        if (Engine::Audio::AudioSource* sound = Sound.Get()) sound->Play();
    }
    StartRoutine(DisableAfterSomeTime());
}

// Uses Label unchecked, so it may be called only after Show has found the label present.
void FeedbackText::StopPraise() {
    // A praise still on screen is cut where it stands, so the new one starts from nothing.
    StopAllRoutines();
    Engine::Tween::KillTweensOf(Label->Object());
    sequenceScaleUp.Kill();
    sequenceScaleDown.Kill();
}

void FeedbackText::StartScaleUp(Engine::SceneObject& labelObject) {
    sequenceScaleUp = GetWorld().Tweens().Sequence();
    sequenceScaleUp.Append(ScaleTo(labelObject, PopScale, PopSeconds));
    sequenceScaleUp.Append(ScaleTo(labelObject, 1.0f, SettleSeconds));
}

// Growing and settling end at 0.35 seconds; this sequence waits until 1.95 and ends at 2.26,
// before the label is switched off at 3.0. Changed durations must keep that order.
void FeedbackText::StartScaleDown(Engine::SceneObject& labelObject) {
    sequenceScaleDown = GetWorld().Tweens().Sequence();
    sequenceScaleDown.Append(ScaleTo(labelObject, SwellScale, SwellSeconds));
    sequenceScaleDown.Append(ScaleTo(labelObject, 0.0f, ShrinkSeconds));
    sequenceScaleDown.SetDelay(SwellDelay);
}

Engine::Routine FeedbackText::DisableAfterSomeTime() {
    co_await Engine::Wait(HideAfter);
    if (Engine::Render::TextLabel* label = Label.Get()) label->Object().SetActive(false);
}

}  // namespace Src::Framework::UI
