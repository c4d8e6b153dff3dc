#pragma once

#include <memory>

#include "Engine/Tween/Animation.h"
#include "Engine/Tween/TweenTarget.h"
#include "Engine/Tween/ValueTrack.h"

namespace Engine::Tween {

// One value moving from wherever it is when the tween starts to a fixed end value.
class Tween final : public Animation {
public:
    Tween(TweenTarget target, std::unique_ptr<ValueTrack> track, float duration);

    void SetEase(Ease value) override { ease = value; }
    void KillTarget(const void* key, bool complete) override;

protected:
    float PassDuration() const override { return duration; }
    bool OnBegin() override;
    void PlayPass(float passTime, bool forward) override { Show(passTime, forward); }
    void PosePass(float passTime, bool forward) override { Show(passTime, forward); }
    void LandOnFinal() override;

private:
    bool TargetIsGone() const { return target.tracksLife && target.life.expired(); }
    // Sets the value for a point in a pass, or drops the tween if its target has died meanwhile.
    void Show(float passTime, bool forward);

    TweenTarget target;
    std::unique_ptr<ValueTrack> track;
    float duration;
    Ease ease = Ease::OutQuad;
};

}  // namespace Engine::Tween
