#include "Framework/UI/SwitchKnob.h"

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::UI {

void SwitchKnob::Awake() {
    builtInFrame = GetWorld().GetClock().FrameCount();
    if (Knob) restingPlace = Knob->LocalPosition();
}

void SwitchKnob::OnEnable() {
    Engine::SceneObject* knob = Knob.Get();
    if (knob == nullptr) return;
    // The screen's first frame sets the switches as stored: no slide for that.
    if (GetWorld().GetClock().FrameCount() <= builtInFrame + 1) return;
    Engine::Tween::KillTweensOf(*knob);
    knob->SetLocalPosition(SlideFrom);
    Engine::Tween::LocalMoveTo(*knob, restingPlace, SlideSeconds);
}

}  // namespace Src::Framework::UI
