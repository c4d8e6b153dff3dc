/*
 * Moves one value between its start and end by turning time within a pass into eased progress for
 * the track. The target's life is checked before each use of the track.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>

namespace Engine::Tween {

Tween::Tween(TweenTarget target, std::unique_ptr<ValueTrack> track, float duration)
    : target(std::move(target)), track(std::move(track)), duration(std::max(0.0f, duration)) {}

void Tween::KillTarget(const void* key, bool complete) {
    if (key != target.key) return;
    if (complete) {
        Complete();
    } else {
        Kill();
    }
}

bool Tween::OnBegin() {
    if (TargetIsGone()) return false;
    track->ReadStart();
    return true;
}

void Tween::LandOnFinal() {
    if (TargetIsGone()) {
        Kill();
        return;
    }
    // A yoyo with an even number of passes lands on the start value here, not the end.
    track->ApplyEndpoint(FinalPassIsForward());
}

void Tween::Show(float passTime, bool forward) {
    if (TargetIsGone()) {
        Kill();
        return;
    }
    // A zero duration counts as already done, which avoids dividing by zero.
    float progress = duration > 0.0f ? passTime / duration : 1.0f;
    // A quarter into a backward pass, progress is 0.75.
    if (!forward) progress = 1.0f - progress;
    // The ends are set exactly, so a yoyo comes back to precisely where it began.
    if (progress <= 0.0f) {
        track->ApplyEndpoint(false);
    } else if (progress >= 1.0f) {
        track->ApplyEndpoint(true);
    } else {
        track->Apply(ApplyEase(ease, progress));
    }
}

}  // namespace Engine::Tween
