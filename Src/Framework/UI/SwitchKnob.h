#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"

namespace Src::Framework::UI {

// Sits on one picture of a switch (on or off). When the switch shows this picture, its knob slides in
// from where the other picture had it, so a toggle reads as a slide rather than a jump. The picture
// that a screen opens with is shown as it is.
class SwitchKnob final : public Engine::Component {
public:
    static constexpr float SlideSeconds = 0.15f;

    // Scene settings: the knob, and its local position on the other picture.
    Engine::Ref<Engine::SceneObject> Knob;
    Engine::Vector3 SlideFrom;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Vector3 restingPlace;
    std::uint64_t builtInFrame = 0;
};

}  // namespace Src::Framework::UI
