/*
 * Starts coroutines on components and steps a World in frames of a sixtieth of a second to see
 * when they resume and what stops them. The Timer's routines record the clock's frame number as
 * they pass each point, so a list of marks shows both how often and when a routine ran. Starting a
 * routine runs it to its first pause within the call; after that, world steps carry it on.
 * Deactivating or destroying the object ends its routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::SceneObject;
using Engine::Wait;
using Engine::World;

constexpr float Frame = 1.0f / 60.0f;

class Timer : public Engine::Component {
public:
    std::vector<std::uint64_t> marks;  // frame numbers at which the routine went past each pause

    Routine WaitThenMark(float seconds) {
        co_await Wait(seconds);
        Mark();
    }
    Routine MarkEveryFrame(int count) {
        // Marks before it pauses, so the first mark falls within StartRoutine itself and a count
        // of 3 gives frames 0, 1 and 2.
        for (int index = 0; index < count; ++index) {
            Mark();
            co_await NextFrame();
        }
    }
    Routine HideOwnObjectThenMark() {
        co_await NextFrame();
        Object().SetActive(false);
        Mark();  // the routine still finishes this step, then it is gone
        co_await NextFrame();
        Mark();
    }
    void Mark() { marks.push_back(GetWorld().GetClock().FrameCount()); }
};

class RoutineTest : public ::testing::Test {
protected:
    // These three are initialized in this order, each from the one before, so they must not be
    // rearranged.
    World world;
    SceneObject& object = world.CreateObject("timer");
    Timer& timer = object.AddComponent<Timer>();

    void Frames(int count) {
        for (int index = 0; index < count; ++index) world.Step(Frame);
    }
};

TEST_F(RoutineTest, AWaitEndsOnTheFirstFrameAtOrPastItsTime) {
    struct Case {
        float seconds;
        std::uint64_t frame;
    };
    // At 60 frames a second 0.35 s is 21 frames, and 0.21 s is 12.6, which ends on frame 13. A
    // wait of zero or of half a frame still pauses until frame 1.
    const Case cases[] = {{0.35f, 21}, {0.21f, 13}, {0.0f, 1}, {1.0f / 120.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A world for each case, so that the frame count starts again at 0.
        World local;
        Timer& localTimer = local.CreateObject("timer").AddComponent<Timer>();
        localTimer.StartRoutine(localTimer.WaitThenMark(c.seconds));
        for (int index = 0; index < 30; ++index) local.Step(Frame);
        EXPECT_EQ(localTimer.marks, (std::vector<std::uint64_t>{c.frame}));
    }
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstPauseThenOncePerFrame) {
    timer.StartRoutine(timer.MarkEveryFrame(3));
    EXPECT_EQ(timer.marks, (std::vector<std::uint64_t>{0}));
    // The routine ends when it resumes on frame 3, and the fourth frame shows that nothing
    // follows.
    Frames(4);
    EXPECT_EQ(timer.marks, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    const Engine::RoutineId id = timer.StartRoutine(timer.WaitThenMark(0.1f));
    Frames(2);
    object.SetActive(false);
    EXPECT_FALSE(timer.IsRoutineRunning(id));
    object.SetActive(true);
    // Twenty frames are well past the 0.1 s wait, so a routine merely suspended by the
    // deactivation would have marked by now.
    Frames(20);
    EXPECT_TRUE(timer.marks.empty());
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectFinishesThatStepAndStops) {
    timer.StartRoutine(timer.HideOwnObjectThenMark());
    Frames(1);
    EXPECT_EQ(timer.marks, (std::vector<std::uint64_t>{1}));
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(timer.marks, (std::vector<std::uint64_t>{1}));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    timer.StartRoutine(timer.WaitThenMark(0.05f));
    // The handle can still be asked after the destruction, when the timer reference no longer
    // refers to a living object.
    Engine::Ref<Timer> handle = timer;
    world.Destroy(object);
    Frames(10);
    EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    object.SetActive(false);
    // An id of 0 means that no routine was started, and activating the object later does not start
    // it either.
    EXPECT_EQ(timer.StartRoutine(timer.WaitThenMark(0.0f)), 0u);
    object.SetActive(true);
    Frames(3);
    EXPECT_TRUE(timer.marks.empty());
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
    const Engine::RoutineId first = timer.StartRoutine(timer.WaitThenMark(0.05f));
    timer.StartRoutine(timer.WaitThenMark(0.1f));
    timer.StopRoutine(first);
    Frames(10);
    // The stopped wait would have marked frame 3 (0.05 s); the other ends on frame 6 (0.1 s).
    EXPECT_EQ(timer.marks, (std::vector<std::uint64_t>{6}));
}

TEST_F(RoutineTest, RoutinesStepInTheOrderTheirComponentsWereAddedWhateverOrderTheyStartedIn) {
    // Each component writes its tag into a shared log every frame, and the first to run starts one
    // more routine on the middle one, which must wait for the next frame.
    struct Logger : Engine::Component {
        Logger(std::vector<char>& log, char tag) : log(log), tag(tag) {}
        Routine LogEveryFrame(Logger* startsOnNextFrame) {
            for (;;) {
                co_await NextFrame();
                log.push_back(tag);
                if (startsOnNextFrame != nullptr) {
                    startsOnNextFrame->StartRoutine(startsOnNextFrame->LogEveryFrame(nullptr));
                    // Cleared so that the extra routine is started once and not on every pass of
                    // the loop.
                    startsOnNextFrame = nullptr;
                }
            }
        }
        std::vector<char>& log;
        char tag;
    };
    std::vector<char> log;
    Logger& first = world.CreateObject("first").AddComponent<Logger>(log, 'a');
    Logger& middle = world.CreateObject("middle").AddComponent<Logger>(log, 'b');
    Logger& last = world.CreateObject("last").AddComponent<Logger>(log, 'c');
    // Started before the first one on purpose: if starting order counted, 'c' would come before
    // 'a'.
    last.StartRoutine(last.LogEveryFrame(nullptr));
    first.StartRoutine(first.LogEveryFrame(&middle));

    Frames(1);
    EXPECT_EQ(log, (std::vector<char>{'a', 'c'}));
    Frames(1);
    // In frame 1 the 'a' routine starts the 'b' one, which runs only to its first pause, giving a,
    // c. Frame 2 then adds a, b, c in component order.
    EXPECT_EQ(log, (std::vector<char>{'a', 'c', 'a', 'b', 'c'}));
}

}  // namespace
