/*
 * Forwards calls on a handle to the animation it names, looking it up by id in the runner each
 * time instead of keeping a pointer, so an id no longer found simply makes the call do nothing.
 * Steps for a sequence pass through Adopt, which moves their ownership out of the runner.
 */
#include "Engine/Tween/TweenHandle.h"

#include "Engine/Tween/Animation.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Tween/TweenSequence.h"

namespace Engine::Tween {

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Animation* animation = Find()) animation->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Animation* animation = Find()) animation->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Animation* animation = Find()) animation->SetOnComplete(std::move(callback));
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Animation* animation = Find()) animation->SetLoops(count, type);
    return *this;
}

TweenHandle TweenHandle::SetRunWhilePaused(bool value) const {
    if (Animation* animation = Find()) animation->SetRunsWhilePaused(value);
    return *this;
}

TweenHandle TweenHandle::Append(TweenHandle step) const {
    // The test is on the animation, which is null whenever the step was refused; a refused step
    // stays in its runner and plays on its own.
    if (auto [sequence, animation] = Adopt(step); animation) sequence->AppendStep(std::move(animation));
    return *this;
}

TweenHandle TweenHandle::Join(TweenHandle step) const {
    if (auto [sequence, animation] = Adopt(step); animation) sequence->JoinStep(std::move(animation));
    return *this;
}

TweenHandle TweenHandle::Insert(float atTime, TweenHandle step) const {
    if (auto [sequence, animation] = Adopt(step); animation) sequence->InsertStep(atTime, std::move(animation));
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    if (TweenSequence* sequence = OpenSequence()) sequence->AppendInterval(seconds);
    return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> callback) const {
    if (TweenSequence* sequence = OpenSequence()) sequence->AppendCallback(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Ending goes through the runner and not straight to the animation, so the runner can guard
    // its lists while callbacks run and tidy up afterwards.
    if (runner) runner->Kill(*this, complete);
}

void TweenHandle::Complete() const {
    if (runner) runner->Complete(*this);
}

bool TweenHandle::IsActive() const { return runner && runner->IsActive(*this); }

Animation* TweenHandle::Find() const { return runner ? runner->Find(id) : nullptr; }

TweenSequence* TweenHandle::OpenSequence() const {
    // The cast gives null both for a missing animation and for a plain tween, so either one is
    // turned away like a locked sequence.
    auto* sequence = dynamic_cast<TweenSequence*>(Find());
    return sequence && !sequence->IsLocked() ? sequence : nullptr;
}

std::pair<TweenSequence*, std::unique_ptr<Animation>> TweenHandle::Adopt(TweenHandle step) const {
    TweenSequence* sequence = OpenSequence();
    // Both checks come before Detach, so a step is not taken from the list when there is no
    // sequence to hold it.
    if (!sequence || step.runner != runner) return {nullptr, nullptr};
    // The pair now owns the step: a caller that does not store it destroys it. Detach gives null
    // for a step that has begun or that contains this sequence.
    return {sequence, runner->Detach(step.id, *sequence)};
}

}  // namespace Engine::Tween
