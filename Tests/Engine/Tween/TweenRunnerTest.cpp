/*
 * Exercises the tween runner alone, with hand-fed frame times in place of a world. Most tests
 * start a tween on a Gauge, call Advance, then compare the value, the counted reads and writes,
 * the completions and the number of active tweens. They cover normal play with delay and loops,
 * every way of ending a tween early, targets that die, and callbacks that change the runner while
 * it is advancing. Handles are checked too, including ones that no longer refer to a running
 * tween.
 */
#include "Engine/Tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Core/Vector3.h"
#include "Engine/Tween/Gauge.h"

namespace Engine::Tween {
namespace {

using Testing::Gauge;
using Testing::Move;
using Testing::MoveLinear;

class TweenRunnerTest : public ::testing::Test {
protected:
    // Advances in equal frames; the sizes used are exact in binary, so frame sums are exact too.
    void Play(float seconds, float frame = 0.25f) {
        // Play(0.75f) makes three frames of 0.25. With a frame size that is not exact in binary,
        // the sum could fall short of seconds and cost one frame more.
        for (float played = 0.0f; played < seconds; played += frame) runner.Advance(frame);
    }

    TweenRunner runner;
    Gauge gauge;
    int completions = 0;
};

// One way of ending a tween that stands at 5 on its way from 0 to 10, with the value and callback
// count it should leave behind.
struct EndingCase {
    const char* name;
    std::function<void(TweenRunner&, TweenHandle)> end;
    float valueAfter;
    int completionsAfter;
};

TEST_F(TweenRunnerTest, KillLeavesTheValueWhileCompleteLandsOnTheEnd) {
    const EndingCase cases[] = {
        {"runner kill", [](TweenRunner& r, TweenHandle h) { r.Kill(h); }, 5.0f, 0},
        {"handle kill", [](TweenRunner&, TweenHandle h) { h.Kill(); }, 5.0f, 0},
        {"runner kill completing", [](TweenRunner& r, TweenHandle h) { r.Kill(h, true); }, 10.0f, 1},
        {"runner complete", [](TweenRunner& r, TweenHandle h) { r.Complete(h); }, 10.0f, 1},
        {"handle complete", [](TweenRunner&, TweenHandle h) { h.Complete(); }, 10.0f, 1},
    };
    for (const EndingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A runner and gauge for each row, so ActiveCount and the write count speak of one tween
        // only.
        TweenRunner localRunner;
        Gauge local;
        int done = 0;
        const TweenHandle handle = MoveLinear(localRunner, local, 10.0f, 1.0f).OnComplete([&done] { ++done; });
        localRunner.Advance(0.5f);
        ASSERT_FLOAT_EQ(local.value, 5.0f);

        testCase.end(localRunner, handle);
        EXPECT_EQ(local.value, testCase.valueAfter);
        EXPECT_EQ(done, testCase.completionsAfter);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(localRunner.ActiveCount(), 0u);

        // Ending must also be final: a further Advance may neither write the value nor run the
        // callback again.
        const int writes = local.writes;
        localRunner.Advance(0.25f);
        EXPECT_EQ(local.writes, writes);
        EXPECT_EQ(done, testCase.completionsAfter);
    }
}

TEST_F(TweenRunnerTest, DelayIsUsedUpFirstAndTheRestOfTheFrameCarriesIntoTheTween) {
    MoveLinear(runner, gauge, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([this] { ++completions; });

    runner.Advance(0.25f);
    // A waiting tween leaves its target fully alone and does not even read the start value.
    EXPECT_EQ(gauge.reads, 0);
    EXPECT_EQ(gauge.writes, 0);

    runner.Advance(0.5f);  // 0.25 of it is past the delay
    EXPECT_FLOAT_EQ(gauge.value, 2.5f);
    runner.Advance(0.5f);
    EXPECT_FLOAT_EQ(gauge.value, 7.5f);
    EXPECT_EQ(completions, 0);

    runner.Advance(0.25f);  // delay plus duration reached exactly
    EXPECT_EQ(gauge.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, EndValueIsExactBeforeTheCallbackAndTheTweenIsGoneAfterIt) {
    // These numbers are not exact in binary, and OutBack overshoots on the way. Working out start
    // plus distance could miss the end by a rounding error, so the runner has to set the end value
    // itself.
    const Vector3 end{0.1f, -3.7f, 2.3f};
    Vector3 position{1.3f, 0.7f, -0.2f};
    Vector3 seenInCallback;
    bool activeInCallback = true;
    // The functions refer to locals, which die before the fixture's runner does, so this tween has
    // to end within the test.
    TweenHandle handle = runner.To<Vector3>(
        {}, [&position] { return position; }, [&position](const Vector3& value) { position = value; }, end, 0.75f);
    handle.SetEase(Ease::OutBack).OnComplete([&] {
        seenInCallback = position;
        // The handle is already inactive here, so the tween is taken off before its callback runs
        // and not after.
        activeInCallback = handle.IsActive();
    });

    Play(0.75f);
    EXPECT_EQ(seenInCallback, end);
    EXPECT_FALSE(activeInCallback);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ZeroDurationCompletesAtTheNextAdvance) {
    Move(runner, gauge, 3.0f, 0.0f).OnComplete([this] { ++completions; });
    // Making the tween writes nothing, not even when it has no duration. The change waits for
    // Advance.
    EXPECT_EQ(gauge.value, 0.0f);
    EXPECT_EQ(runner.ActiveCount(), 1u);

    // Even a frame of no length finishes it, so progress must not depend on dividing the elapsed
    // time by the duration.
    runner.Advance(0.0f);
    EXPECT_EQ(gauge.value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    gauge.value = 1.0f;
    MoveLinear(runner, gauge, 10.0f, 1.0f).SetDelay(1.0f);
    runner.Advance(0.5f);
    gauge.value = 4.0f;  // something else moved it while the tween waited
    EXPECT_EQ(gauge.reads, 0);

    runner.Advance(1.0f);
    EXPECT_EQ(gauge.reads, 1);
    // 0.5 s into the tween, from the 4 read at its start: 4 + (10 - 4) * 0.5 = 7. A start read
    // when the tween was made would give 5.5.
    EXPECT_FLOAT_EQ(gauge.value, 7.0f);
}

TEST_F(TweenRunnerTest, DefaultEaseIsQuadraticOut) {
    Move(runner, gauge, 1.0f, 2.0f);
    runner.Advance(1.0f);
    // Half of the duration has passed, and 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(gauge.value, 0.75f);
}

struct DeathCase {
    const char* name;
    // Counted from the making of the tween, so it includes the 0.25 delay: 0.125 is still waiting,
    // and 0.75 is half-way through.
    float deathTime;
    std::function<void(TweenRunner&, TweenHandle)> afterwards;
};

TEST_F(TweenRunnerTest, TweenOfADeadTargetIsDroppedSilently) {
    // A short frame first, then one that runs past the end, so the tween gets a chance both to
    // write and to complete.
    const auto playOn = [](TweenRunner& r, TweenHandle) {
        r.Advance(0.25f);
        r.Advance(2.0f);
    };
    const DeathCase cases[] = {
        {"dies in its delay", 0.125f, playOn},
        {"dies half-way", 0.75f, playOn},
        {"dies, then one frame runs past the end", 0.75f, [](TweenRunner& r, TweenHandle) { r.Advance(5.0f); }},
        {"dies, then is completed", 0.75f, [](TweenRunner&, TweenHandle h) { h.Complete(); }},
    };
    for (const DeathCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TweenRunner localRunner;
        Gauge local;
        int done = 0;
        const TweenHandle handle =
            MoveLinear(localRunner, local, 10.0f, 1.0f).SetDelay(0.25f).OnComplete([&done] { ++done; });
        localRunner.Advance(testCase.deathTime);
        const int reads = local.reads;
        const int writes = local.writes;
        // The tween's target carries this token, and letting go of it marks the owner as dead. The
        // gauge itself stays in memory, so a wrong read or write can still be counted.
        local.life.reset();

        testCase.afterwards(localRunner, handle);
        // Completing counts as well: a dead target gets no end value and its callback is not run.
        EXPECT_EQ(local.reads, reads);
        EXPECT_EQ(local.writes, writes);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(localRunner.ActiveCount(), 0u);
    }
}

TEST_F(TweenRunnerTest, CallbackMayKillAndCreateTweensDuringAdvance) {
    Gauge early;
    Gauge late;
    Gauge newcomer;
    TweenHandle lateTween;
    TweenHandle created;
    const TweenHandle earlyTween = MoveLinear(runner, early, 10.0f, 4.0f);
    // Captured by reference because lateTween is set only further down; a copy taken here would be
    // an empty handle.
    MoveLinear(runner, gauge, 1.0f, 0.5f).OnComplete([&] {
        earlyTween.Kill();
        lateTween.Kill();
        created = MoveLinear(runner, newcomer, 8.0f, 1.0f);
    });
    lateTween = MoveLinear(runner, late, 10.0f, 4.0f);

    // Tweens take their turn in the order they were made, early, gauge, late, and only the middle
    // one ends within this frame.
    runner.Advance(0.5f);
    EXPECT_EQ(early.writes, 1);  // its turn came before the callback
    EXPECT_EQ(late.writes, 0);   // killed before its turn in the same walk
    EXPECT_FALSE(earlyTween.IsActive());
    EXPECT_FALSE(lateTween.IsActive());
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(newcomer.reads, 0);  // made during Advance, so it waits for the next one
    EXPECT_EQ(runner.ActiveCount(), 1u);

    runner.Advance(0.5f);
    // Its first frame gives it the full 0.5 s: 8 * 0.5 = 4.
    EXPECT_FLOAT_EQ(newcomer.value, 4.0f);
    EXPECT_EQ(late.writes, 0);
}

TEST_F(TweenRunnerTest, CallbackMayCompleteEveryTweenDuringAdvance) {
    Gauge other;
    int otherCompletions = 0;
    MoveLinear(runner, gauge, 1.0f, 0.25f).OnComplete([this] {
        ++completions;
        // Called from inside Advance, while the runner is still walking its tweens. The tween
        // whose callback this is has already ended and must not complete a second time.
        runner.KillAll(true);
    });
    MoveLinear(runner, other, 6.0f, 3.0f).OnComplete([&otherCompletions] { ++otherCompletions; });

    runner.Advance(0.25f);
    EXPECT_EQ(completions, 1);
    // The other tween still had most of its 3 s to go, yet it lands on its end and runs its
    // callback once.
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(other.value, 6.0f);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, KillTargetEndsEveryTweenOfThatTargetOnly) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "killing");
        TweenRunner localRunner;
        Gauge tile;
        Gauge bystander;
        int tileCompletions = 0;
        MoveLinear(localRunner, tile, 10.0f, 1.0f).OnComplete([&] { ++tileCompletions; });
        // Still waiting for its delay when the target is killed at 0.5 s. Completing reaches it
        // too, after the first tween, so 20 is the value that stays; plain killing leaves the 5
        // the first had reached.
        MoveLinear(localRunner, tile, 20.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++tileCompletions; });
        MoveLinear(localRunner, bystander, 10.0f, 1.0f);
        localRunner.Advance(0.5f);

        // The target is named by its address, the same one Gauge::Target hands to the runner.
        localRunner.KillTarget(&tile, complete);
        EXPECT_EQ(tile.value, complete ? 20.0f : 5.0f);
        EXPECT_EQ(tileCompletions, complete ? 2 : 0);
        EXPECT_EQ(localRunner.ActiveCount(), 1u);

        // The bystander has to play on undisturbed to its own end.
        localRunner.Advance(0.5f);
        EXPECT_EQ(bystander.value, 10.0f);
    }
}

TEST_F(TweenRunnerTest, EndingATweenThatRestartsItselfOnCompletionStillReturns) {
    const std::function<void(TweenRunner&)> endings[] = {
        [this](TweenRunner& r) { r.KillTarget(&gauge, true); },
        [](TweenRunner& r) { r.KillAll(true); },
    };
    for (const auto& end : endings) {
        TweenRunner localRunner;
        int pulses = 0;
        // Each completion starts the next tween from its callback. An ending that went on until no
        // tween was left would never return, so it may only take those that were there when it
        // began.
        std::function<void()> pulse = [&] {
            ++pulses;
            MoveLinear(localRunner, gauge, static_cast<float>(pulses), 1.0f).OnComplete(pulse);
        };
        // Starts the first tween and makes pulses 1; completing it calls pulse again and makes it
        // 2.
        pulse();

        end(localRunner);
        EXPECT_EQ(pulses, 2);  // the first pulse completed and started one more, which plays on
        EXPECT_EQ(localRunner.ActiveCount(), 1u);
    }
}

struct LoopCase {
    const char* name;
    int count;
    LoopType type;
    std::vector<float> valuesEveryQuarter;  // the last one is the final value, set exactly
};

TEST_F(TweenRunnerTest, LoopsRestartOrComeBack) {
    // One value per quarter second, so two loops of 1 s need eight. A restart shows the start of
    // the next loop at the seam, 0 and not 10, and 10 only at the very end. An even number of yoyo
    // loops ends back at the start value, an odd number at the end value.
    const LoopCase cases[] = {
        {"restart twice", 2, LoopType::Restart, {2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
        {"yoyo twice", 2, LoopType::Yoyo, {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f}},
        {"yoyo three times",
         3,
         LoopType::Yoyo,
         {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
    };
    for (const LoopCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TweenRunner localRunner;
        Gauge local;
        int done = 0;
        const TweenHandle handle = MoveLinear(localRunner, local, 10.0f, 1.0f)
                                       .SetLoops(testCase.count, testCase.type)
                                       .OnComplete([&done] { ++done; });
        for (std::size_t frame = 0; frame < testCase.valuesEveryQuarter.size(); ++frame) {
            SCOPED_TRACE(frame);
            // Checked before each frame, so the tween has to stay active through the seams between
            // loops until the last frame.
            EXPECT_TRUE(handle.IsActive());
            localRunner.Advance(0.25f);
            EXPECT_FLOAT_EQ(local.value, testCase.valuesEveryQuarter[frame]);
        }
        EXPECT_EQ(local.value, testCase.valuesEveryQuarter.back());
        // The callback belongs to the whole run and is not called once per loop.
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenRunnerTest, ForeverLoopNeverCompletesByItself) {
    const TweenHandle handle =
        MoveLinear(runner, gauge, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
    // That is 250 full loops and half of the next, so the value stands in the middle, at 5. So
    // many loops would also show time drifting.
    Play(250.5f);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(gauge.value, 5.0f);

    // An endless tween has no last loop to decide where it stops, so completing it lands on the
    // end value.
    handle.Complete();
    EXPECT_EQ(gauge.value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, EmptyAndStaleHandlesAreHarmless) {
    const TweenHandle empty;
    // Each setter returns the handle even when it is empty, so a whole chain of calls can go
    // through without a tween behind it.
    empty.SetDelay(1.0f).SetEase(Ease::InBack).SetLoops(3).OnComplete([this] { ++completions; }).Append(empty);
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());

    const TweenHandle finished = MoveLinear(runner, gauge, 2.0f, 0.25f);
    runner.Advance(0.25f);
    // Changing a finished tween does not revive it, and a callback added now is never run, not
    // even by the two calls to complete it below.
    finished.SetDelay(1.0f).OnComplete([this] { ++completions; });
    finished.Complete();
    runner.Kill(finished, true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(finished.IsActive());

    TweenRunner otherRunner;
    const TweenHandle foreign = MoveLinear(otherRunner, gauge, 5.0f, 1.0f);
    // A runner ends only its own tweens, so a handle made by another runner is ignored and stays
    // active.
    runner.Kill(foreign);
    EXPECT_TRUE(foreign.IsActive());
}

}  // namespace
}  // namespace Engine::Tween
