#pragma once

#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/TweenHandle.h"

namespace Src::Framework::UI {

// The praise that pops up over the board after a good turn. The label's object stays inactive while no
// praise is shown.
class FeedbackText : public Engine::Component {
public:
    static constexpr float PopScale = 1.2f;
    static constexpr float PopSeconds = 0.2f;
    static constexpr float SettleSeconds = 0.15f;
    static constexpr float SwellScale = 1.1f;
    static constexpr float SwellDelay = 1.95f;
    static constexpr float SwellSeconds = 0.1f;
    static constexpr float ShrinkSeconds = 0.21f;
    static constexpr float HideAfter = 3.0f;

    // Scene settings: the praises to draw from (at least one), the label that shows them and the
    // source that plays the praise sound with its own clip.
    std::vector<std::string> Texts;
    Engine::Ref<Engine::Render::TextLabel> Label;
    Engine::Ref<Engine::Audio::AudioSource> Sound;

    // Shows a freshly drawn praise; a praise still on screen starts over.
    void Show();

private:
    void StopPraise();
    void StartScaleUp(Engine::SceneObject& labelObject);
    void StartScaleDown(Engine::SceneObject& labelObject);
    Engine::Routine DisableAfterSomeTime();

    Engine::Tween::TweenHandle sequenceScaleUp;
    Engine::Tween::TweenHandle sequenceScaleDown;
};

}  // namespace Src::Framework::UI
