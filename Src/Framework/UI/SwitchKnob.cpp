#include "Framework/UI/SwitchKnob.h"

#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::UI {

void SwitchKnob::Start() { shownOn = ShowsOn(); }

void SwitchKnob::Update() {
    const bool nowOn = ShowsOn();
    // Components start before anyone's first Update, so the first frame's settings count as the start.
    if (!seenFirstFrame) {
        seenFirstFrame = true;
        shownOn = nowOn;
        return;
    }
    if (nowOn == shownOn) return;
    shownOn = nowOn;
    Engine::SceneObject* arriving = (nowOn ? OnKnob : OffKnob).Get();
    Engine::SceneObject* leaving = (nowOn ? OffKnob : OnKnob).Get();
    if (arriving == nullptr || leaving == nullptr) return;
    // A slide still under way (a quick second toggle) ends at its place first.
    Engine::Tween::KillTweensOf(*arriving, true);
    Engine::Tween::KillTweensOf(*leaving, true);
    const Engine::Vector3 restingPlace = arriving->LocalPosition();
    arriving->SetLocalPosition({leaving->LocalPosition().x, restingPlace.y, restingPlace.z});
    Engine::Tween::LocalMoveTo(*arriving, restingPlace, SlideSeconds);
}

}  // namespace Src::Framework::UI
