/*
 * Checks how a tween sequence lays its steps on one timeline and plays them through a runner with
 * hand-picked frame lengths, so no real clock is involved. Each test builds steps with MoveLinear
 * on Gauge objects, which count reads and writes, then advances the runner and compares values,
 * counts and callbacks. Tests on the fixture's runner can log callbacks with their frame time,
 * while tests that loop over cases build a new runner per case so nothing carries over. The times
 * are binary fractions such as 0.25 and 0.375, which add up without rounding.
 */
#include "Engine/Tween/TweenSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Tween/Gauge.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine::Tween {
namespace {

using Testing::Gauge;
using Testing::MoveLinear;
using Event = std::pair<std::string, float>;  // what happened, and the frame time it happened in

// gtest builds a new fixture for each test, so the played time starts at zero and the log starts
// empty.
class TweenSequenceTest : public ::testing::Test {
protected:
    void Step(float frame) {
        // The time moves first, so a callback fired inside Advance logs the end of the current
        // frame and not of the one before.
        now += frame;
        runner.Advance(frame);
    }

    // Plays whole frames until at least the given seconds have passed: Play(1.5f) makes six frames
    // of 0.25. A length that is no multiple of the frame runs over by part of a frame.
    void Play(float seconds, float frame = 0.25f) {
        for (float played = 0.0f; played < seconds; played += frame) Step(frame);
    }

    // The time is read when the callback runs, not when Note is called, because the lambda keeps
    // the fixture pointer and copies just the text.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.emplace_back(what, now); };
    }

    TweenRunner runner;
    float now = 0.0f;
    std::vector<Event> events;
};

// After the 0.5 delay the timeline is: A from 0 to 1, D from 0.25 to 0.75, a pause until 1.5, the
// bell there, then B until 2.5 with C beside it until 2.0.
TEST_F(TweenSequenceTest, StepsKeepExactTimingAcrossFramesAndDelay) {
    Gauge a, b, c, d;
    const TweenHandle sequence = runner.Sequence().SetDelay(0.5f).OnComplete(Note("sequence"));
    sequence.Append(MoveLinear(runner, a, 10.0f, 1.0f).OnComplete(Note("A")))
        .Insert(0.25f, MoveLinear(runner, d, 4.0f, 0.5f).OnComplete(Note("D")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("bell"))
        .Append(MoveLinear(runner, b, 10.0f, 1.0f).OnComplete(Note("B")))
        .Join(MoveLinear(runner, c, 10.0f, 0.5f).OnComplete(Note("C")));
    // The four tweens now belong to the sequence, so the runner counts one active tween and not
    // five.
    EXPECT_EQ(runner.ActiveCount(), 1u);

    const float frame = 0.375f;
    Step(frame);
    // 0.375 still lies inside the delay, so A has not even read its start value.
    EXPECT_EQ(a.reads, 0);
    Step(frame);  // 0.25 into the timeline: D starts right now
    EXPECT_FLOAT_EQ(a.value, 2.5f);
    EXPECT_EQ(d.reads, 1);
    EXPECT_EQ(d.value, 0.0f);
    // Ends at 0.625 on the timeline: A is at 6.25, and D has played 0.375 of its 0.5, three
    // quarters of the way to 4.
    Step(frame);
    EXPECT_FLOAT_EQ(a.value, 6.25f);
    EXPECT_FLOAT_EQ(d.value, 3.0f);
    Step(frame);
    Step(frame);  // in the interval
    EXPECT_EQ(b.reads + c.reads + b.writes + c.writes, 0);
    // Ends at 1.75 on the timeline. B and C began at 1.5, inside this frame, and the 0.25 left
    // over counts: a quarter of B and half of C.
    Step(frame);
    EXPECT_FLOAT_EQ(b.value, 2.5f);
    EXPECT_FLOAT_EQ(c.value, 5.0f);
    Step(frame);
    Step(frame);

    // D and A finish in the same frame, yet D comes first because it ends at 0.75 and A at 1.0.
    // The times are frame ends: the bell is due at 2.0 with the delay and is logged at 2.25, the
    // first frame end after that.
    const std::vector<Event> expected = {{"D", 1.5f},    {"A", 1.5f}, {"bell", 2.25f},
                                         {"C", 2.625f}, {"B", 3.0f}, {"sequence", 3.0f}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, StepReadsItsStartValueWhenTheSequenceReachesIt) {
    Gauge gauge;
    runner.Sequence()
        .Append(MoveLinear(runner, gauge, 10.0f, 1.0f))
        .AppendInterval(1.0f)
        .Append(MoveLinear(runner, gauge, 20.0f, 1.0f));
    Play(1.5f);
    EXPECT_EQ(gauge.value, 10.0f);
    gauge.value = 30.0f;  // moved by hand before the second step is reached

    // Runs from 1.5 to 2.5, half-way through the second step, so 30 moving to 20 stands at 25. A
    // start value of 0, read when the step was built, would give 10.
    Play(1.0f);
    EXPECT_FLOAT_EQ(gauge.value, 25.0f);
}

// One way of ending the sequence early, with the callbacks and the values of a and b it must leave
// behind.
struct SequenceEndingCase {
    const char* name;
    bool complete;
    std::vector<std::string> notes;
    float aAfter;
    float bAfter;
};

// Completing follows the end times, not the order of appending: C ends at 1.5 and B at 2.0, so C
// is noted first. Killing leaves a at 5, where half a second brought it, and b untouched.
TEST_F(TweenSequenceTest, CompleteRunsEveryRemainingStepInOrderWhileKillStopsDead) {
    const SequenceEndingCase cases[] = {
        {"complete", true, {"A", "bell", "C", "B", "sequence"}, 10.0f, 10.0f},
        {"kill", false, {}, 5.0f, 0.0f},
    };
    for (const SequenceEndingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TweenRunner localRunner;
        Gauge a, b, c;
        std::vector<std::string> notes;
        const auto note = [&notes](std::string what) { return [&notes, what] { notes.push_back(what); }; };
        const TweenHandle sequence = localRunner.Sequence()
                                         .Append(MoveLinear(localRunner, a, 10.0f, 1.0f).OnComplete(note("A")))
                                         .AppendCallback(note("bell"))
                                         .Append(MoveLinear(localRunner, b, 10.0f, 1.0f).OnComplete(note("B")))
                                         .Join(MoveLinear(localRunner, c, 10.0f, 0.5f).OnComplete(note("C")))
                                         .OnComplete(note("sequence"));
        localRunner.Advance(0.5f);

        sequence.Kill(testCase.complete);
        EXPECT_EQ(notes, testCase.notes);
        EXPECT_FLOAT_EQ(a.value, testCase.aAfter);
        EXPECT_EQ(b.value, testCase.bAfter);
        EXPECT_EQ(localRunner.ActiveCount(), 0u);

        // A long extra frame shows that an ended sequence neither plays on nor calls back a second
        // time.
        localRunner.Advance(5.0f);
        EXPECT_EQ(notes, testCase.notes);
    }
}

// With the delay, the doomed step spans 0.5 to 1.5 and the survivor's 1.5 to 2.5. A dead target
// must not shift that, so its step still takes up its full second.
TEST_F(TweenSequenceTest, StepOfADeadTargetIsSkippedAndTheRestPlaysOnTime) {
    for (const float deathTime : {0.25f, 1.0f}) {  // before the step is reached, then half-way through it
        SCOPED_TRACE(deathTime);
        TweenRunner localRunner;
        Gauge doomed, survivor;
        bool doomedCompleted = false;
        bool sequenceCompleted = false;
        localRunner.Sequence()
            .SetDelay(0.5f)
            .Append(MoveLinear(localRunner, doomed, 10.0f, 1.0f).OnComplete([&] { doomedCompleted = true; }))
            .Append(MoveLinear(localRunner, survivor, 10.0f, 1.0f))
            .OnComplete([&] { sequenceCompleted = true; });
        localRunner.Advance(deathTime);
        const int doomedWrites = doomed.writes;
        // Resetting this member makes the target count as dead, while the Gauge itself stays in
        // scope and its counters can still be read.
        doomed.life.reset();

        // Brings the total to 2.0 for either time of death, where the survivor is half-way.
        for (float time = deathTime; time < 2.0f; time += 0.25f) localRunner.Advance(0.25f);
        EXPECT_FLOAT_EQ(survivor.value, 5.0f);
        localRunner.Advance(0.5f);
        EXPECT_EQ(survivor.value, 10.0f);
        EXPECT_TRUE(sequenceCompleted);
        EXPECT_FALSE(doomedCompleted);
        EXPECT_EQ(doomed.writes, doomedWrites);
    }
}

TEST_F(TweenSequenceTest, KillTargetReachesTheStepsOfThatTarget) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "killing");
        TweenRunner localRunner;
        Gauge tile, bystander;
        int tileCompletions = 0;
        bool sequenceCompleted = false;
        localRunner.Sequence()
            .Append(MoveLinear(localRunner, tile, 10.0f, 1.0f).OnComplete([&] { ++tileCompletions; }))
            .Append(MoveLinear(localRunner, bystander, 10.0f, 1.0f))
            .Append(MoveLinear(localRunner, tile, 20.0f, 1.0f).OnComplete([&] { ++tileCompletions; }))
            .OnComplete([&] { sequenceCompleted = true; });
        localRunner.Advance(0.5f);

        // This reaches tile's running step and also the third one, which has not begun. Completing
        // puts tile at 20 at once and runs both callbacks; killing leaves it at 5 and runs
        // neither.
        localRunner.KillTarget(&tile, complete);
        EXPECT_EQ(tile.value, complete ? 20.0f : 5.0f);
        EXPECT_EQ(tileCompletions, complete ? 2 : 0);

        // At 1.5 the bystander is half-way, so its step still began at 1.0: ending tile's steps
        // neither shortened the timeline nor stopped the sequence.
        localRunner.Advance(1.0f);
        EXPECT_FLOAT_EQ(bystander.value, 5.0f);
        localRunner.Advance(1.5f);
        EXPECT_TRUE(sequenceCompleted);
        EXPECT_EQ(tile.value, complete ? 20.0f : 5.0f);
    }
}

TEST_F(TweenSequenceTest, CallbackMayKillItsOwnSequenceAndStartNewTweens) {
    Gauge a, b, spark;
    // Declared before the sequence is built because the callback captures it by reference and uses
    // it later, inside Step.
    TweenHandle sequence;
    TweenHandle created;
    sequence = runner.Sequence()
                   .Append(MoveLinear(runner, a, 10.0f, 0.5f))
                   .AppendCallback([&] {
                       sequence.Kill();
                       // Appending to a killed sequence has no effect; the empty log at the end
                       // confirms it.
                       sequence.AppendCallback(Note("too late"));
                       created = MoveLinear(runner, spark, 4.0f, 1.0f);
                   })
                   .Append(MoveLinear(runner, b, 10.0f, 0.5f))
                   .OnComplete(Note("sequence"));

    Step(1.0f);  // one long frame runs past the callback and into the step after it
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(b.reads + b.writes, 0);
    EXPECT_FALSE(sequence.IsActive());
    // A tween made inside a callback waits for the next frame, so the rest of this long frame is
    // not applied to it.
    EXPECT_EQ(spark.reads, 0);

    Step(0.5f);
    EXPECT_FLOAT_EQ(spark.value, 2.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runner.ActiveCount(), 1u);
}

// The values are those seen after each frame of 0.5, so four of them cover two passes of one
// second.
struct SequenceLoopCase {
    const char* name;
    LoopType type;
    std::vector<float> valuesEveryHalf;
    int stepCompletions;
    int bells;
};

// At 1.0 a restart already shows 0, the start of the second pass, while a yoyo shows 10 and turns
// round. Playing back runs neither the step's callback nor the bell, hence one of each instead of
// two.
TEST_F(TweenSequenceTest, LoopingSequenceRestartsOrPlaysBack) {
    const SequenceLoopCase cases[] = {
        {"restart", LoopType::Restart, {5.0f, 0.0f, 5.0f, 10.0f}, 2, 2},
        {"yoyo", LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f}, 1, 1},
    };
    for (const SequenceLoopCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TweenRunner localRunner;
        Gauge gauge;
        int stepCompletions = 0;
        int bells = 0;
        int sequenceCompletions = 0;
        localRunner.Sequence()
            .Append(MoveLinear(localRunner, gauge, 10.0f, 1.0f).OnComplete([&] { ++stepCompletions; }))
            .AppendCallback([&] { ++bells; })
            .SetLoops(2, testCase.type)
            .OnComplete([&] { ++sequenceCompletions; });
        for (std::size_t frame = 0; frame < testCase.valuesEveryHalf.size(); ++frame) {
            SCOPED_TRACE(frame);
            localRunner.Advance(0.5f);
            EXPECT_FLOAT_EQ(gauge.value, testCase.valuesEveryHalf[frame]);
        }
        EXPECT_EQ(stepCompletions, testCase.stepCompletions);
        EXPECT_EQ(bells, testCase.bells);
        // The sequence completes once, after its last pass, and not once per loop.
        EXPECT_EQ(sequenceCompletions, 1);
        EXPECT_EQ(gauge.reads, 1);  // a restart goes back to the start value read the first time
    }
}

TEST_F(TweenSequenceTest, NestedSequencePlaysAsOneStep) {
    Gauge a, b, c;
    const TweenHandle inner = runner.Sequence()
                                  .Append(MoveLinear(runner, a, 10.0f, 1.0f).OnComplete(Note("A")))
                                  .Append(MoveLinear(runner, b, 10.0f, 1.0f).OnComplete(Note("B")))
                                  .OnComplete(Note("inner"));
    // The pause puts inner at 0.5 to 2.5 and C at 2.5 to 3.5.
    runner.Sequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .Append(MoveLinear(runner, c, 10.0f, 1.0f).OnComplete(Note("C")))
        .OnComplete(Note("outer"));
    // Appending puts inner under the outer sequence, so a single tween is counted, yet inner's own
    // handle still reports active.
    EXPECT_EQ(runner.ActiveCount(), 1u);
    EXPECT_TRUE(inner.IsActive());

    Play(2.0f);
    EXPECT_FLOAT_EQ(b.value, 5.0f);
    EXPECT_EQ(c.reads, 0);
    Play(1.0f);
    EXPECT_FLOAT_EQ(c.value, 5.0f);
    Play(0.5f);

    const std::vector<Event> expected = {{"A", 1.5f}, {"B", 2.5f}, {"inner", 2.5f}, {"C", 3.5f}, {"outer", 3.5f}};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenSequenceTest, StepsAreOnlyTakenBeforeEitherSideHasBegun) {
    Gauge early, late;
    const TweenHandle started = MoveLinear(runner, early, 10.0f, 1.0f);
    const TweenHandle sequence = runner.Sequence().Append(MoveLinear(runner, late, 10.0f, 1.0f));
    // This first frame sets both tweens going, after which neither can be taken as a step.
    runner.Advance(0.25f);

    const TweenHandle fresh = MoveLinear(runner, late, 0.0f, 1.0f);
    runner.Sequence().Append(started).Append(sequence);  // both already running: they stay on their own
    sequence.Append(fresh);                                 // this sequence is locked now
    sequence.Append(sequence);
    // None of the appends took effect, so early, sequence, fresh and the new empty sequence each
    // count on their own.
    EXPECT_EQ(runner.ActiveCount(), 4u);

    runner.Advance(0.25f);
    EXPECT_FLOAT_EQ(early.value, 5.0f);
}

}  // namespace
}  // namespace Engine::Tween
