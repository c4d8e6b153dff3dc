/*
 * Turns running time into a pass number and a position inside that pass, and moves an animation
 * from waiting through playing to finished or killed. Advance adds up frame time and passes the
 * total to PlayTo, which begins the animation after its delay, closes the passes that have ended
 * and then shows a position or completes. Pose takes a shorter road that leaves the pass count and
 * phase as they are.
 */
#include "Engine/Tween/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Tween {

namespace {

// Capped so a forever loop left running for weeks cannot overflow the count.
int PassIndex(float played, float passDuration) {
    return static_cast<int>(std::min(std::floor(played / passDuration), 1.0e9f));
}

}  // namespace

void Animation::SetDelay(float seconds) { delay = std::max(0.0f, seconds); }

void Animation::SetLoops(int count, LoopType type) {
    // Zero is raised to one pass, and every negative count is stored as -1.
    loops = count < 0 ? -1 : std::max(1, count);
    loopType = type;
}

void Animation::SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

float Animation::TotalDuration() const { return delay + PlayDuration(); }

float Animation::PlayDuration() const {
    if (IsForever()) return std::numeric_limits<float>::infinity();
    return PassDuration() * static_cast<float>(PassCount());
}

// A yoyo of 2 passes ends on pass 1, which runs backwards, so it lands on the start value. A
// forever loop has no last pass and counts as forward.
bool Animation::FinalPassIsForward() const { return IsForever() || IsForwardPass(PassCount() - 1); }

void Animation::Advance(float deltaSeconds) {
    elapsed += std::max(0.0f, deltaSeconds);
    PlayTo(elapsed);
}

void Animation::PlayTo(float time) {
    // Begin comes last in the test, so start values are not read until the delay is over.
    if (IsOver() || time < delay || !Begin()) return;
    const float played = time - delay;
    // With 1 s passes and no delay, going from 0.5 to 2.25 closes passes 0 and 1, then shows 0.25
    // s of pass 2.
    const int target = PassAt(played);
    // Each pass that ends in this frame is finished properly, so a sequence fires its callbacks.
    while (pass < target) {
        OnPassEnd(IsForwardPass(pass));
        if (IsOver()) return;
        ++pass;
        OnPassStart(IsForwardPass(pass));
    }
    if (played >= PlayDuration()) {
        Complete();
    } else {
        PlayPass(played - static_cast<float>(pass) * PassDuration(), IsForwardPass(pass));
    }
}

void Animation::Pose(float time) {
    if (phase != Phase::Playing && phase != Phase::Finished) return;
    const float played = std::max(0.0f, time - delay);
    const float duration = PassDuration();
    if (played >= PlayDuration()) {
        PosePass(duration, FinalPassIsForward());
        return;
    }
    const int index = duration > 0.0f ? PassIndex(played, duration) : 0;
    PosePass(played - static_cast<float>(index) * duration, IsForwardPass(index));
}

void Animation::Complete() {
    if (IsOver() || !Begin()) return;
    LandOnFinal();
    // A callback fired on the way may already have ended this animation.
    if (IsOver()) return;
    // The phase changes before the callback runs, so a callback that calls Complete again does
    // nothing.
    phase = Phase::Finished;
    if (onComplete) onComplete();
}

void Animation::Rewind() {
    // Only Finished goes back to Playing: a killed animation stays dead, and OnBegin is not run
    // again.
    if (phase == Phase::Finished) phase = Phase::Playing;
    pass = 0;
    OnRewind();
}

Animation* Animation::Find(std::uint64_t wanted) { return wanted == id ? this : nullptr; }

bool Animation::Begin() {
    if (phase != Phase::Waiting) return !IsOver();
    phase = OnBegin() ? Phase::Playing : Phase::Killed;
    return phase == Phase::Playing;
}

int Animation::PassAt(float played) const {
    const float duration = PassDuration();
    if (duration <= 0.0f) return pass;
    int index = PassIndex(played, duration);
    // At exactly 3 s of three 1 s passes the index would be 3; it is held at 2, the last pass.
    if (!IsForever()) index = std::min(index, PassCount() - 1);
    return std::max(index, pass);
}

}  // namespace Engine::Tween
