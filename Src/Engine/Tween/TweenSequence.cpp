/*
 * Keeps a list of timed steps and plays it in two ways. Forward passes go through PlayForwardTo,
 * which moves `cursor` along the timeline, drives the child animations and fires callbacks.
 * Backward passes and poses go through PoseSteps, which skips callback steps and leaves the cursor
 * alone. RewindSteps has to come before another forward pass, because it resets the cursor and the
 * fired marks. A callback may end the sequence in the middle of a walk, so the forward loops test
 * IsOver between steps.
 */
#include "Engine/Tween/TweenSequence.h"

#include <algorithm>
#include <limits>

namespace Engine::Tween {

void TweenSequence::AppendStep(std::unique_ptr<Animation> step) { PlaceAnimation(length, std::move(step)); }

void TweenSequence::JoinStep(std::unique_ptr<Animation> step) { PlaceAnimation(lastPlacedStart, std::move(step)); }

void TweenSequence::InsertStep(float atTime, std::unique_ptr<Animation> step) {
    PlaceAnimation(std::max(0.0f, atTime), std::move(step));
}

// Moves only the end, not `lastPlacedStart`: after a 2 s tween at 0 and an interval of 1, the next
// Append lands at 3 but a Join still lands at 0.
void TweenSequence::AppendInterval(float seconds) {
    if (!IsLocked()) length += std::max(0.0f, seconds);
}

void TweenSequence::AppendCallback(std::function<void()> callback) {
    if (IsLocked() || !callback) return;
    Step step;
    step.start = length;
    step.callback = std::move(callback);
    AddStep(std::move(step));
}

// Searches depth first, so an id inside a nested sequence is found too.
Animation* TweenSequence::Find(std::uint64_t wanted) {
    if (Animation* found = Animation::Find(wanted)) return found;
    for (Step& step : steps) {
        if (!step.animation) continue;
        if (Animation* found = step.animation->Find(wanted)) return found;
    }
    return nullptr;
}

void TweenSequence::KillTarget(const void* key, bool complete) {
    for (Step& step : steps) {
        if (step.animation) step.animation->KillTarget(key, complete);
    }
}

void TweenSequence::PlayPass(float passTime, bool forward) {
    if (forward) {
        PlayForwardTo(passTime);
    } else {
        // Backward time is mirrored: with a length of 3, a pass time of 1 poses the steps at 2.
        PoseSteps(length - passTime);
    }
}

void TweenSequence::OnPassEnd(bool forward) {
    if (forward) {
        FinishForwardPass();
    } else {
        PoseSteps(0.0f);
    }
}

void TweenSequence::OnPassStart(bool forward) {
    if (forward) RewindSteps();
}

// Only the current and the final pass matter here; passes between them are not played. A backward
// pass followed by a final forward one is rewound and played through, so the callbacks of that
// last pass still run.
void TweenSequence::LandOnFinal() {
    const bool playingForward = IsForwardPass(CurrentPass());
    if (playingForward) FinishForwardPass();
    // The callbacks just run may have ended the sequence, and then its values must stay as they
    // are.
    if (IsOver()) return;
    if (!FinalPassIsForward()) {
        PoseSteps(0.0f);
    } else if (!playingForward) {
        RewindSteps();
        FinishForwardPass();
    }
}

void TweenSequence::AddStep(Step step) {
    // upper_bound puts a step behind those with an equal start, which keeps joined steps in the
    // order they were placed.
    const auto after = std::upper_bound(steps.begin(), steps.end(), step.start,
                                        [](float start, const Step& other) { return start < other.start; });
    steps.insert(after, std::move(step));
}

void TweenSequence::PlaceAnimation(float start, std::unique_ptr<Animation> animation) {
    // On a locked sequence the step is dropped and destroyed, since this method owns it by now.
    if (IsLocked() || !animation) return;
    animation->MarkNested();
    Step step;
    step.start = start;
    step.animation = std::move(animation);
    lastPlacedStart = start;
    // A 2 s step inserted at 5 stretches a length of 3 to 7; one that ends earlier leaves the
    // length alone.
    length = std::max(length, step.End());
    AddStep(std::move(step));
}

void TweenSequence::PlayForwardTo(float time) {
    // A time equal to the cursor still goes on, so a callback placed at 0 fires even when no time
    // has passed.
    if (time < cursor) return;
    for (;;) {
        // With A over 0..2 and B over 1..3, a frame from 0.5 to 2.5 stops at 1, 2 and 2.5. Past
        // the last boundary the infinity gives way to `time`, which ends the loop.
        const float next = std::min(time, NextBoundaryAfter(cursor));
        PlayStepsAt(next);
        cursor = next;
        if (next >= time || IsOver()) return;
    }
}

float TweenSequence::NextBoundaryAfter(float time) const {
    float next = std::numeric_limits<float>::infinity();
    for (const Step& step : steps) {
        if (step.start > time) next = std::min(next, step.start);
        const float end = step.End();
        if (end > time) next = std::min(next, end);
    }
    return next;
}

void TweenSequence::PlayStepsAt(float time) {
    // Indexing rather than iterators: the list is locked, but callbacks run from inside this loop.
    for (std::size_t index = 0; index < steps.size(); ++index) {
        Step& step = steps[index];
        // Steps are sorted by start, so the first one not yet reached ends the walk.
        if (step.start > time || IsOver()) return;
        if (time >= step.End()) {
            FinishStep(step);
        } else if (step.animation) {
            step.animation->PlayTo(time - step.start);
        }
    }
}

void TweenSequence::FinishStep(Step& step) {
    if (step.animation) {
        step.animation->Complete();
    } else if (!step.fired) {
        // Marked before the call, so a callback that leads back into this pass does not run a
        // second time.
        step.fired = true;
        step.callback();
    }
}

void TweenSequence::FinishForwardPass() {
    PlayForwardTo(length);
    for (std::size_t index = 0; index < steps.size() && !IsOver(); ++index) {
        FinishStep(steps[index]);
    }
}

void TweenSequence::PoseSteps(float time) {
    // Steps not yet reached go back to their start first; then the reached ones in timeline order, so
    // when two steps move the same value the later one has the last word.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        // Walking backward lets the earliest unreached step write last, so a value shared by
        // several of them shows the start of the first.
        if (step->animation && step->start > time) step->animation->Pose(0.0f);
    }
    for (Step& step : steps) {
        if (step.animation && step.start <= time) step.animation->Pose(time - step.start);
    }
}

void TweenSequence::RewindSteps() {
    cursor = 0.0f;
    for (Step& step : steps) {
        if (step.animation) step.animation->Rewind();
        // Without this, callbacks would stay silent on every forward pass after the first.
        step.fired = false;
    }
}

}  // namespace Engine::Tween
