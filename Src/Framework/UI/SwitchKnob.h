#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Src::Framework::UI {

// Sits on a switch whose two pictures (on and off) each carry a knob. When the switch changes from one
// picture to the other, the knob of the picture now shown slides in from where the other one's knob
// rests, so a toggle reads as a slide rather than a jump. The picture a screen opens with (set by the
// menu on its first frame) is shown as it is.
class SwitchKnob final : public Engine::Component {
public:
    static constexpr float SlideSeconds = 0.15f;

    // Scene settings.
    Engine::Ref<Engine::SceneObject> OnPicture;
    Engine::Ref<Engine::SceneObject> OffPicture;
    Engine::Ref<Engine::SceneObject> OnKnob;
    Engine::Ref<Engine::SceneObject> OffKnob;

protected:
    void Start() override;
    // Only compares which picture is shown; a tween does the sliding.
    void Update() override;

private:
    bool ShowsOn() const { return OnPicture && OnPicture->ActiveSelf(); }

    bool shownOn = false;
    bool seenFirstFrame = false;
};

}  // namespace Src::Framework::UI
