/*
 * Checks the start-up sequence that SceneInitializer runs on a scene's first frame: warm-ups, then
 * initialisations, then the game load event. Recording steps and the fixture's event handler write
 * to one shared log, so a single comparison covers the order across all three stages. Each test
 * builds a world, fills the initializer's lists and then runs frames on a headless platform,
 * because the sequence starts with a frame and not when the component is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/InitializationBehaviour.h"
#include "Framework/Main/SceneInitializer.h"
#include "Framework/Main/WarmUpBehaviour.h"

namespace Src::Framework::Main {
namespace {

using CallLog = std::vector<std::string>;

// Holds a reference to the fixture's log, so the log must outlive the world that owns this
// component.
class RecordingWarmUp final : public WarmUpBehaviour {
public:
    RecordingWarmUp(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    void WarmUp() override { log.push_back("warm up " + name); }

private:
    CallLog& log;
    std::string name;
};

class RecordingInitialization final : public InitializationBehaviour {
public:
    RecordingInitialization(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    void Initialize() override { log.push_back("initialize " + name); }

private:
    CallLog& log;
    std::string name;
};

class SceneInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        // Registered after the reset, which would otherwise drop this handler and leave the log
        // without its last entry.
        BusSystem::GameLoadEvent.Add(this, &SceneInitializerTest::OnGameLoad);
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    void OnGameLoad() { calls.push_back("game load"); }

    RecordingWarmUp& MakeWarmUp(Engine::World& world, const std::string& name) {
        return world.CreateObject(name).AddComponent<RecordingWarmUp>(calls, name);
    }
    RecordingInitialization& MakeInitialization(Engine::World& world, const std::string& name) {
        return world.CreateObject(name).AddComponent<RecordingInitialization>(calls, name);
    }

    // Shared by the warm-ups, the initialisations and the event handler. That makes their relative
    // order visible, which separate counters could not show.
    CallLog calls;
};

TEST_F(SceneInitializerTest, WarmsUpThenInitialisesThenRaisesGameLoadOnceInListOrder) {
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    // Created in the opposite order to the lists, so only the lists can give the order.
    RecordingInitialization& board = MakeInitialization(world, "board");
    RecordingInitialization& level = MakeInitialization(world, "level");
    RecordingWarmUp& explosions = MakeWarmUp(world, "explosions");
    RecordingWarmUp& anchors = MakeWarmUp(world, "anchors");
    auto& initializer = world.CreateObject("Initializer").AddComponent<SceneInitializer>();
    initializer.WarmUps = {anchors, explosions};
    initializer.Initializables = {level, board};
    // Adding the component and filling its lists must not run anything yet. This leaves the scene
    // time to set the lists before the first frame.
    EXPECT_TRUE(calls.empty());

    platform.RunFrames(1);
    const CallLog expected{"warm up anchors", "warm up explosions", "initialize level", "initialize board",
                           "game load"};
    EXPECT_EQ(calls, expected);

    // Five more frames add nothing to the log, so the sequence runs once and not per frame.
    platform.RunFrames(5);
    EXPECT_EQ(calls, expected);
}

TEST_F(SceneInitializerTest, SceneWithoutStepsOnlyRaisesGameLoad) {
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    world.CreateObject("Initializer").AddComponent<SceneInitializer>();
    Engine::LogCapture log;

    platform.RunFrames(3);
    EXPECT_EQ(calls, (CallLog{"game load"}));
    // Empty lists are a valid set-up: the event is still raised and nothing is logged.
    EXPECT_TRUE(log.Lines().empty());
}

// A missing entry ends the sequence at that point. Steps before it have run, later steps and the
// later stage do not, and the game load event is not raised, which is why no expected log contains
// it.
TEST_F(SceneInitializerTest, MissingEntryStopsTheStartUpThereWithOneError) {
    enum class Broken { WarmUp, Initialization };
    struct Case {
        const char* name;
        Broken list;
        bool destroyed;  // else the entry was never set
        CallLog expected;
    };
    const Case cases[] = {
        {"empty warm-up", Broken::WarmUp, false, {"warm up first"}},
        {"destroyed warm-up", Broken::WarmUp, true, {"warm up first"}},
        {"empty initialisation", Broken::Initialization, false,
         {"warm up first", "warm up last", "initialize first"}},
        {"destroyed initialisation", Broken::Initialization, true,
         {"warm up first", "warm up last", "initialize first"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The log belongs to the fixture and outlives each case, unlike the world, which is made
        // anew every time.
        calls.clear();
        Engine::World world;
        Engine::Platform::Headless::HeadlessPlatform platform(world);
        std::vector<Engine::Ref<WarmUpBehaviour>> warmUps{MakeWarmUp(world, "first"), MakeWarmUp(world, "last")};
        std::vector<Engine::Ref<InitializationBehaviour>> initializables{MakeInitialization(world, "first"),
                                                                         MakeInitialization(world, "last")};
        Engine::Ref<WarmUpBehaviour> brokenWarmUp;
        Engine::Ref<InitializationBehaviour> brokenInitialization;
        // Without this block both references stay unset. With it they point to components that
        // existed and were then destroyed, a different way for an entry to be missing.
        if (test.destroyed) {
            Engine::SceneObject& victim = world.CreateObject("victim");
            brokenWarmUp = victim.AddComponent<RecordingWarmUp>(calls, "victim");
            brokenInitialization = victim.AddComponent<RecordingInitialization>(calls, "victim");
            world.Destroy(victim);
            // Destruction takes effect with a frame, so one runs here. The initializer does not
            // exist yet, so this frame cannot start the sequence early.
            platform.RunFrames(1);
        }
        if (test.list == Broken::WarmUp) {
            // Inserted between the two good entries, so the list reads first, broken, last. The
            // broken one has index 1 counted from zero, the number expected in the error.
            warmUps.insert(warmUps.begin() + 1, brokenWarmUp);
        } else {
            initializables.insert(initializables.begin() + 1, brokenInitialization);
        }
        auto& initializer = world.CreateObject("Initializer").AddComponent<SceneInitializer>();
        initializer.WarmUps = warmUps;
        initializer.Initializables = initializables;
        Engine::LogCapture log;

        // The second frame shows that the failed start-up is not tried again, as that would log a
        // second error or repeat the first steps.
        platform.RunFrames(2);
        EXPECT_EQ(calls, test.expected);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains("entry 1"));
    }
}

}  // namespace
}  // namespace Src::Framework::Main
