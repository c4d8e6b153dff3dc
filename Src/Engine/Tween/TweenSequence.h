#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Tween/Animation.h"

namespace Engine::Tween {

// A timeline of tweens, nested sequences, pauses and callbacks. Steps are placed while the sequence is
// still waiting to begin; once it has begun it is locked, so a callback fired from inside it can never
// change the list being played.
class TweenSequence final : public Animation {
public:
    bool IsLocked() const { return HasBegun() || IsOver(); }

    // At the current end of the timeline.
    void AppendStep(std::unique_ptr<Animation> step);
    // At the same start time as the tween placed last by Append, Join or Insert (0 if none was).
    void JoinStep(std::unique_ptr<Animation> step);
    // At a fixed time from the start of the timeline; the end grows if the step reaches past it.
    void InsertStep(float atTime, std::unique_ptr<Animation> step);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);

    Animation* Find(std::uint64_t wanted) override;
    void KillTarget(const void* key, bool complete) override;

protected:
    float PassDuration() const override { return length; }
    bool OnBegin() override { return true; }
    void PlayPass(float passTime, bool forward) override;
    void PosePass(float passTime, bool forward) override { PoseSteps(forward ? passTime : length - passTime); }
    void OnPassEnd(bool forward) override;
    void OnPassStart(bool forward) override;
    void OnRewind() override { RewindSteps(); }
    void LandOnFinal() override;

private:
    // A step holds either an animation or a callback.
    struct Step {
        float start = 0.0f;
        std::unique_ptr<Animation> animation;
        std::function<void()> callback;
        bool fired = false;

        float End() const { return start + (animation ? animation->TotalDuration() : 0.0f); }
    };

    void AddStep(Step step);
    void PlaceAnimation(float start, std::unique_ptr<Animation> step);
    // Walks from the cursor to `time`, stopping at every step's start and end in between, so steps that
    // overlap start and finish in the order of the timeline even when one frame spans several of them.
    void PlayForwardTo(float time);
    float NextBoundaryAfter(float time) const;
    void PlayStepsAt(float time);
    void FinishStep(Step& step);
    // Plays the rest of the current forward pass, then finishes any step still left, in order.
    void FinishForwardPass();
    void PoseSteps(float time);
    void RewindSteps();

    std::vector<Step> steps;  // by start time, then in the order they were placed
    float length = 0.0f;
    float lastPlacedStart = 0.0f;
    float cursor = 0.0f;
};

}  // namespace Engine::Tween
