#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/LoopType.h"

namespace Engine::Tween {

class Animation;
class TweenRunner;
class TweenSequence;

// A small value naming one tween or sequence in its runner. Copy it freely: once the tween has ended,
// or for a default-made handle, every call does nothing and IsActive is false. The runner must outlive
// its handles. Each setter returns the handle, so calls chain.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    // `count` passes in all, so (2, Yoyo) goes there and back; -1 loops forever and never completes by
    // itself.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Keeps playing while the game's time is paused; for the steps of a sequence the sequence decides.
    TweenHandle SetRunWhilePaused(bool value = true) const;

    // Sequences only, and only before the sequence has begun. A step must be a tween or sequence of the
    // same runner that has not begun either; it leaves the runner's own list and plays as part of this
    // sequence. Anything else is ignored.
    TweenHandle Append(TweenHandle step) const;
    TweenHandle Join(TweenHandle step) const;
    TweenHandle Insert(float atTime, TweenHandle step) const;
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle AppendCallback(std::function<void()> callback) const;

    void Kill(bool complete = false) const;
    void Complete() const;
    bool IsActive() const;

    std::uint64_t Id() const { return id; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;

    TweenHandle(TweenRunner* owner, std::uint64_t tweenId) : runner(owner), id(tweenId) {}

    Animation* Find() const;
    TweenSequence* OpenSequence() const;
    // Takes `step` out of the runner's list if this is an open sequence that may hold it.
    std::pair<TweenSequence*, std::unique_ptr<Animation>> Adopt(TweenHandle step) const;

    TweenRunner* runner = nullptr;
    std::uint64_t id = 0;
};

}  // namespace Engine::Tween
