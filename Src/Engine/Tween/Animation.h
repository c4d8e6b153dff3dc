#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/LoopType.h"

namespace Engine::Tween {

// What the runner plays: one value tween or a sequence of them. Its owner (the runner, or the sequence
// holding it) tells it where it is in time, counted from the moment the owner started it with the delay
// included, so every frame lands at an exact position and rounding never piles up between steps.
// A loop of the animation is called a pass; a yoyo plays every second pass backwards.
class Animation {
public:
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    std::uint64_t Id() const { return id; }
    void SetId(std::uint64_t value) { id = value; }

    void SetDelay(float seconds);
    // `count` passes in all; -1 (or any negative count) loops forever.
    void SetLoops(int count, LoopType type);
    void SetOnComplete(std::function<void()> callback);
    // Sequences run on plain time and leave this alone; their tweens carry the eases.
    virtual void SetEase(Ease) {}
    // Inside a sequence a forever loop plays a single pass, or the sequence would never reach its end.
    void MarkNested() { nested = true; }
    // Interface animations (a pause panel, a pressed button) go on while the game's time is paused.
    void SetRunsWhilePaused(bool value) { runsWhilePaused = value; }
    bool RunsWhilePaused() const { return runsWhilePaused; }

    bool HasBegun() const { return phase != Phase::Waiting; }
    bool IsOver() const { return phase == Phase::Finished || phase == Phase::Killed; }
    // Delay plus every pass; infinite for a forever loop.
    float TotalDuration() const;

    // Moves a top-level animation on by one frame.
    void Advance(float deltaSeconds);
    // Plays forwards to `time`, firing completions on the way.
    void PlayTo(float time);
    // Sets the values for `time` and nothing else: no callbacks, no change of state. Sequences use it
    // while playing backwards.
    void Pose(float time);
    // Jumps to the final values, runs the remaining callbacks and ends.
    void Complete();
    // Ends where it stands, without callbacks.
    void Kill() { phase = Phase::Killed; }
    // Makes a finished animation playable again from the top, for a sequence starting its next pass.
    // Start values already read are kept.
    void Rewind();

    virtual Animation* Find(std::uint64_t wanted);
    virtual void KillTarget(const void* key, bool complete) = 0;

protected:
    Animation() = default;

    virtual float PassDuration() const = 0;
    // Called once, when the delay is over. False means the animation cannot run and is dropped.
    virtual bool OnBegin() = 0;
    virtual void PlayPass(float passTime, bool forward) = 0;
    virtual void PosePass(float passTime, bool forward) = 0;
    virtual void OnPassEnd(bool) {}
    virtual void OnPassStart(bool) {}
    virtual void OnRewind() {}
    // Sets the final state; the base runs the completion callback afterwards.
    virtual void LandOnFinal() = 0;

    bool IsForwardPass(int pass) const { return loopType == LoopType::Restart || pass % 2 == 0; }
    bool FinalPassIsForward() const;
    int CurrentPass() const { return pass; }

private:
    enum class Phase { Waiting, Playing, Finished, Killed };

    bool Begin();
    bool IsForever() const { return loops < 0 && !nested; }
    int PassCount() const { return loops < 0 ? 1 : loops; }
    float PlayDuration() const;
    int PassAt(float played) const;

    std::uint64_t id = 0;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool nested = false;
    bool runsWhilePaused = false;
    std::function<void()> onComplete;

    Phase phase = Phase::Waiting;
    int pass = 0;
    float elapsed = 0.0f;
};

}  // namespace Engine::Tween
