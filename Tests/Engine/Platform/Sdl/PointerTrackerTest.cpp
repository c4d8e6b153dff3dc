/*
 * Feeds mouse, finger and wheel events to a PointerTracker and checks the state each TakeFrame
 * hands out. Events gather between two calls, and a call uses up the press and release edges and
 * the wheel steps, while position and held state carry over. That is why several tests call
 * TakeFrame only to clear an edge before the part they are about.
 */
#include "Engine/Platform/Sdl/PointerTracker.h"

#include <gtest/gtest.h>

namespace Engine::Platform::Sdl {
namespace {

void ExpectFrame(const Input::PointerState& state, bool held, bool pressed, bool released, float x, float y) {
    EXPECT_EQ(state.held, held);
    EXPECT_EQ(state.pressedThisFrame, pressed);
    EXPECT_EQ(state.releasedThisFrame, released);
    EXPECT_FLOAT_EQ(state.x, x);
    EXPECT_FLOAT_EQ(state.y, y);
}

TEST(PointerTrackerTest, APressAndAReleaseAreEachOneFramesEdge) {
    PointerTracker pointer;
    pointer.MousePressed(10.0f, 20.0f);
    ExpectFrame(pointer.TakeFrame(), true, true, false, 10.0f, 20.0f);
    pointer.MouseMoved(30.0f, 40.0f);
    ExpectFrame(pointer.TakeFrame(), true, false, false, 30.0f, 40.0f);
    pointer.MouseReleased(35.0f, 45.0f);
    ExpectFrame(pointer.TakeFrame(), false, false, true, 35.0f, 45.0f);
    ExpectFrame(pointer.TakeFrame(), false, false, false, 35.0f, 45.0f);
}

TEST(PointerTrackerTest, AQuickTapBetweenTwoFramesStillHoldsForOneFrame) {
    PointerTracker pointer;
    pointer.FingerPressed(7, 100.0f, 200.0f);
    pointer.FingerReleased(7, 101.0f, 201.0f);
    // Press and release both fell between two frames, so this one frame reports held together with
    // both edges, at the release position. Without that, code that only looks at held would miss
    // the tap.
    ExpectFrame(pointer.TakeFrame(), true, true, true, 101.0f, 201.0f);
    ExpectFrame(pointer.TakeFrame(), false, false, false, 101.0f, 201.0f);
}

TEST(PointerTrackerTest, OnlyTheFirstFingerOrButtonDownOwnsThePointer) {
    PointerTracker pointer;
    pointer.FingerPressed(1, 10.0f, 10.0f);
    // Uses up the press edge of finger 1, so the next frame can show that the ignored devices add
    // no edge of their own.
    pointer.TakeFrame();
    // A second finger and the mouse are both ignored while the first finger is down.
    pointer.FingerPressed(2, 50.0f, 50.0f);
    pointer.FingerMoved(2, 60.0f, 60.0f);
    pointer.MouseMoved(70.0f, 70.0f);
    pointer.MousePressed(70.0f, 70.0f);
    pointer.FingerReleased(2, 60.0f, 60.0f);
    ExpectFrame(pointer.TakeFrame(), true, false, false, 10.0f, 10.0f);
    // The mouse never became the owner, so its release must not let go of finger 1, which still
    // moves the pointer on the next line.
    pointer.MouseReleased(70.0f, 70.0f);
    pointer.FingerMoved(1, 15.0f, 12.0f);
    ExpectFrame(pointer.TakeFrame(), true, false, false, 15.0f, 12.0f);
    pointer.FingerReleased(1, 16.0f, 12.0f);
    ExpectFrame(pointer.TakeFrame(), false, false, true, 16.0f, 12.0f);
    // Free again: any device may take it.
    pointer.MousePressed(5.0f, 6.0f);
    // A fresh press edge proves that the release of finger 1 gave up ownership.
    ExpectFrame(pointer.TakeFrame(), true, true, false, 5.0f, 6.0f);
}

TEST(PointerTrackerTest, AHoveringMouseMovesThePointerWithoutPressing) {
    PointerTracker pointer;
    pointer.MouseMoved(3.0f, 4.0f);
    ExpectFrame(pointer.TakeFrame(), false, false, false, 3.0f, 4.0f);
}

TEST(PointerTrackerTest, CancellingLetsGoOfAHeldPointerOnce) {
    PointerTracker pointer;
    pointer.MousePressed(10.0f, 10.0f);
    pointer.TakeFrame();
    pointer.Cancel();
    // The second call finds nothing held and adds nothing: the frame shows a single release, at
    // the last known position.
    pointer.Cancel();
    ExpectFrame(pointer.TakeFrame(), false, false, true, 10.0f, 10.0f);
    // The release that finally arrives belongs to no press any more.
    pointer.MouseReleased(12.0f, 12.0f);
    // The position stays at 10, 10 as well: a release without a press is dropped whole,
    // coordinates included.
    ExpectFrame(pointer.TakeFrame(), false, false, false, 10.0f, 10.0f);
}

// Wheel steps add up until a frame takes them, and no runaway device scrolls further than a page or two.
TEST(PointerTrackerTest, WheelStepsAddUpForOneFrame) {
    PointerTracker pointer;
    pointer.WheelTurned(2.0f);
    pointer.WheelTurned(-1.0f);
    // The steps are summed with their signs: 2 - 1 = 1. Turning the wheel does not count as
    // holding the pointer.
    const Input::PointerState frame = pointer.TakeFrame();
    EXPECT_FLOAT_EQ(frame.wheel, 1.0f);
    EXPECT_FALSE(frame.held);
    EXPECT_FLOAT_EQ(pointer.TakeFrame().wheel, 0.0f);
    for (int turn = 0; turn < 100; ++turn) pointer.WheelTurned(-3.0f);
    // A hundred turns of -3 add up to -300, which is cut to the limit with its sign kept.
    EXPECT_FLOAT_EQ(pointer.TakeFrame().wheel, -PointerTracker::MostWheelSteps);
}

}  // namespace
}  // namespace Engine::Platform::Sdl
