/*
 * Checks how UpdateLoop calls its registered entries each frame and how its Instance function
 * finds or creates the loop. Entries write their names to a shared log when called, so the
 * expected logs show order, repeats and gaps. A test registers entries, changes the scene if
 * needed, then runs frames on a headless platform. Time::DeltaTime is static, so the fixture sets
 * it to zero before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/Time.h"
#include "Framework/Main/UpdatableObject.h"
#include "Framework/Main/UpdateLoop.h"

namespace Src::Framework::Main {
namespace {

using CallLog = std::vector<std::string>;

// Notes its name each time the loop calls it, and can do one more thing during that call.
class RecordingUpdatable final : public UpdatableObject {
public:
    RecordingUpdatable(CallLog& log, std::string name) : log(log), name(std::move(name)) {}

    // Optional work to do inside the call, which lets a test change the loop while it is going
    // through its entries.
    std::function<void()> DuringFrame;
    // Starts at a value no frame time can have, so an entry that was not called cannot pass for
    // one that saw a real time.
    float SeenDeltaTime = -1.0f;

    void UpdateLoop() override {
        log.push_back(name);
        SeenDeltaTime = Time::DeltaTime;
        if (DuringFrame) DuringFrame();
    }

private:
    CallLog& log;
    std::string name;
};

class UpdateLoopTest : public ::testing::Test {
protected:
    void SetUp() override { Time::DeltaTime = 0.0f; }

    // Only creates the component. A test has to pass it to the loop itself before it is called.
    RecordingUpdatable& MakeUpdatable(const std::string& name, Engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<RecordingUpdatable>(calls, name);
    }

    // Declared before the world because the components in the world refer to it, and members are
    // destroyed in reverse order.
    CallLog calls;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
};

// Only the object's own active flag counts. The child keeps its flag on under an inactive parent,
// so it is still called.
TEST_F(UpdateLoopTest, SkipsEntriesWhoseOwnObjectIsInactiveButNotThoseUnderAnInactiveParent) {
    UpdateLoop& loop = UpdateLoop::Instance();
    Engine::SceneObject& parent = world.CreateObject("Parent");
    RecordingUpdatable& ownOff = MakeUpdatable("own off");
    loop.Add(ownOff);
    loop.Add(MakeUpdatable("parent off", &parent));
    ownOff.Object().SetActive(false);
    parent.SetActive(false);

    platform.RunFrames(1);
    EXPECT_EQ(calls, (CallLog{"parent off"}));

    ownOff.Object().SetActive(true);
    platform.RunFrames(1);
    // The log is not cleared between frames: the first name is from the first frame, the other two
    // are from the second, in the order of registration.
    EXPECT_EQ(calls, (CallLog{"parent off", "own off", "parent off"}));
}

TEST_F(UpdateLoopTest, EntryAddedDuringTheFrameRunsInThatFrame) {
    UpdateLoop& loop = UpdateLoop::Instance();
    RecordingUpdatable& first = MakeUpdatable("first");
    RecordingUpdatable& late = MakeUpdatable("late");
    loop.Add(first);
    // The new entry is appended while the loop is already under way, so the walk has to notice
    // entries added after it began.
    first.DuringFrame = [&] {
        loop.Add(late);
        first.DuringFrame = nullptr;
    };

    platform.RunFrames(1);
    EXPECT_EQ(calls, (CallLog{"first", "late"}));
}

TEST_F(UpdateLoopTest, EntryAddedTwiceRunsTwicePerFrame) {
    UpdateLoop& loop = UpdateLoop::Instance();
    RecordingUpdatable& twice = MakeUpdatable("twice");
    loop.Add(twice);
    loop.Add(MakeUpdatable("once"));
    loop.Add(twice);

    platform.RunFrames(1);
    EXPECT_EQ(calls, (CallLog{"twice", "once", "twice"}));
}

TEST_F(UpdateLoopTest, StoresTheFrameTimeBeforeCallingItsEntries) {
    // A second platform drives the same world with a frame time of 0.04 seconds, a value that can
    // be told apart from the fixture's zero.
    Engine::Platform::Headless::HeadlessPlatform slowPlatform(world, 0.04f);
    RecordingUpdatable& entry = MakeUpdatable("entry");
    UpdateLoop::Instance().Add(entry);

    slowPlatform.RunFrames(1);
    EXPECT_FLOAT_EQ(entry.SeenDeltaTime, 0.04f);
    EXPECT_FLOAT_EQ(Time::DeltaTime, 0.04f);
}

TEST_F(UpdateLoopTest, WithoutALoopTheFrameTimeKeepsItsLastValue) {
    Time::DeltaTime = 0.5f;
    // The component exists but no loop was asked for, so nothing calls it and nothing writes the
    // frame time.
    MakeUpdatable("unlisted");

    platform.RunFrames(3);
    EXPECT_EQ(Time::DeltaTime, 0.5f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UpdateLoopTest, InstanceTakesTheFirstActiveLoopOfTheScene) {
    // The inactive loop is created first, so picking simply the first loop found would give the
    // wrong one.
    Engine::SceneObject& hidden = world.CreateObject("Hidden loop");
    hidden.AddComponent<UpdateLoop>();
    hidden.SetActive(false);
    UpdateLoop& sceneLoop = world.CreateObject("Scene loop").AddComponent<UpdateLoop>();

    EXPECT_EQ(&UpdateLoop::Instance(), &sceneLoop);
    EXPECT_EQ(world.FindObject(UpdateLoop::ObjectName), nullptr);
}

TEST_F(UpdateLoopTest, InstanceCreatesAGameUpdateLoopWhenThereIsNoneAndKeepsIt) {
    UpdateLoop& created = UpdateLoop::Instance();
    EXPECT_EQ(created.Object().Name(), "GameUpdateLoop");
    EXPECT_EQ(&UpdateLoop::Instance(), &created);
    EXPECT_EQ(world.ObjectCount(), 1u);

    world.Destroy(created.Object());
    // The old loop is gone only after a frame has run. The next request then has to make a new one
    // and not hand out the dead one.
    platform.RunFrames(1);
    UpdateLoop& replacement = UpdateLoop::Instance();
    EXPECT_TRUE(replacement.IsAlive());
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(UpdateLoopTest, DestroyedEntryEndsThatFrameWithOneErrorAndIsDropped) {
    UpdateLoop& loop = UpdateLoop::Instance();
    loop.Add(MakeUpdatable("before"));
    RecordingUpdatable& doomed = MakeUpdatable("doomed");
    loop.Add(doomed);
    loop.Add(MakeUpdatable("after"));
    Engine::LogCapture log;

    // Destroying takes effect at the end of the frame, so the first frame still calls it.
    world.Destroy(doomed.Object());
    platform.RunFrames(3);

    // Frame one calls all three. Frame two calls "before", meets the destroyed entry at index 1,
    // logs the error and stops, so "after" is missed once. Frame three runs without that entry and
    // calls "before" and "after".
    EXPECT_EQ(calls, (CallLog{"before", "doomed", "after", "before", "before", "after"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("entry 1"));
}

}  // namespace
}  // namespace Src::Framework::Main
