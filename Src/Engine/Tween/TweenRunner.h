#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Tween/Animation.h"
#include "Engine/Tween/LerpTrack.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenTarget.h"

namespace Engine::Tween {

// Plays every tween and sequence of a world, one Advance per frame. Callbacks may create, kill or
// complete tweens at any time, Advance included: nothing is removed from a list while it is walked, and
// a tween created during Advance first moves at the next one.
class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner() = default;

    // Moves a value to `endValue` over `duration` seconds. The start value is read when the tween
    // starts (after its delay, or when its sequence reaches it), not now. T is a number or a type with
    // a static Lerp, such as Vector3 or Color.
    template <Blendable T>
    TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(const T&)>> setter, T endValue, float duration) {
        auto track = std::make_unique<LerpTrack<T>>(std::move(getter), std::move(setter), std::move(endValue));
        return Add(std::make_unique<Tween>(std::move(target), std::move(track), duration));
    }

    // An empty sequence, to be filled through its handle before the next Advance.
    TweenHandle Sequence();

    // Delays are used up first and whatever is left of the frame carries on into the tween, or into the
    // next step of a sequence. While the game is paused only the tweens set to run while paused move.
    void Advance(float deltaSeconds, bool gamePaused = false);

    // Without `complete` the values stay where they are and no callback runs.
    void Kill(TweenHandle handle, bool complete = false);
    // Jumps to the end values and runs the completion callbacks; a sequence runs every remaining step in
    // order, callbacks included.
    void Complete(TweenHandle handle);
    // Every tween of that target, also those inside sequences.
    void KillTarget(const void* key, bool complete = false);
    void KillAll(bool complete = false);

    bool IsActive(TweenHandle handle) const;
    // Tweens and sequences playing on their own; the steps inside a sequence are not counted.
    std::size_t ActiveCount() const;
    // Whether anything would move in an Advance with this pause state.
    bool IsAnyMoving(bool gamePaused) const;

private:
    friend class TweenHandle;

    TweenHandle Add(std::unique_ptr<Animation> animation);
    Animation* Find(std::uint64_t id) const;
    // Takes a top-level animation out of the runner so `into` can hold it, if that is allowed.
    std::unique_ptr<Animation> Detach(std::uint64_t id, const Animation& into);
    // Everything in the runner now, for walks during which callbacks may add more.
    std::vector<Animation*> Snapshot() const;
    // Runs work that may fire callbacks; the lists are tidied once the outermost such work is done.
    template <class Work>
    void RunGuarded(Work&& work);
    void Tidy();

    std::vector<std::unique_ptr<Animation>> animations;  // a slot is null once its animation moved away
    std::vector<std::unique_ptr<Animation>> arrivals;     // created while callbacks may be running
    std::uint64_t nextId = 1;
    int guardDepth = 0;
};

}  // namespace Engine::Tween
