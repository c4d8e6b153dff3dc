/*
 * Drives the integration component through a headless world and watches whether a recorder session
 * is running. The fixture plugs its own recorder in as the current one, the tests override the
 * platform where it matters, and frames are stepped by hand. On the four other platforms tried,
 * the session begins with the first frame; on iOS it waits for a tracking answer. Both the current
 * recorder and the platform override are static state, so tear-down clears them before the next
 * test.
 */
#include "Framework/Analytics/AnalyticsIntegration.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/PlatformInfo.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Analytics/SessionRecorder.h"

namespace Src::Framework::Analytics {
namespace {

using Engine::Platform::PlatformInfo;
using Services::Analytics::SessionRecorder;

class AnalyticsIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { SessionRecorder::SetCurrent(&recorder); }
    void TearDown() override {
        SessionRecorder::SetCurrent(nullptr);
        PlatformInfo::ClearOverride();
    }

    AnalyticsIntegration& AddIntegration() {
        return world.CreateObject("AnalyticsIntegration").AddComponent<AnalyticsIntegration>();
    }

    Testing::TemporaryFolder folder;
    // Members are destroyed in reverse order, so the recorder goes before the folder that holds
    // its file.
    SessionRecorder recorder{folder.Path() / "sessions.jsonl"};
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
};

TEST_F(AnalyticsIntegrationTest, EverywhereButIosTheRecorderStartsOnTheFirstFrame) {
    for (const std::string_view name : {PlatformInfo::Linux, PlatformInfo::Android, PlatformInfo::Windows,
                                        PlatformInfo::MacOs}) {
        SCOPED_TRACE(name);
        // The recorder and the world serve every pass, so the session begun in the pass before has
        // to end first, or the check before the frame would fail.
        recorder.EndSession();
        PlatformInfo::OverrideForTests(name);
        AddIntegration();
        EXPECT_FALSE(recorder.IsSessionRunning()) << "started before its first frame";
        platform.RunFrames(1);
        EXPECT_TRUE(recorder.IsSessionRunning());
    }
}

TEST_F(AnalyticsIntegrationTest, OnIosEachTrackingAnswerStartsTheRecorderAndTheFirstFrameDoesNot) {
    struct Case {
        const char* answer;
        std::function<void(AnalyticsIntegration&)> deliver;
    };
    const Case cases[] = {
        {"not determined", [](AnalyticsIntegration& integration) { integration.OnTrackingNotDetermined(); }},
        {"restricted", [](AnalyticsIntegration& integration) { integration.OnTrackingRestricted(); }},
        {"denied", [](AnalyticsIntegration& integration) { integration.OnTrackingDenied(); }},
        {"authorised", [](AnalyticsIntegration& integration) { integration.OnTrackingAuthorized(); }},
    };
    PlatformInfo::OverrideForTests(PlatformInfo::Ios);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.answer);
        recorder.EndSession();
        AnalyticsIntegration& integration = AddIntegration();
        // Three frames, not one, so a start that is merely late would show as well.
        platform.RunFrames(3);
        EXPECT_FALSE(recorder.IsSessionRunning());
        test.deliver(integration);
        EXPECT_TRUE(recorder.IsSessionRunning());
    }
}

TEST_F(AnalyticsIntegrationTest, WithoutARecorderPluggedInNothingFails) {
    // Undoes the plugging done in SetUp. The recorder object itself lives on, which lets the last
    // check show that no session was begun on it.
    SessionRecorder::SetCurrent(nullptr);
    AnalyticsIntegration& integration = AddIntegration();
    platform.RunFrames(1);
    integration.OnTrackingAuthorized();

    EXPECT_FALSE(recorder.IsSessionRunning());
}

}  // namespace
}  // namespace Src::Framework::Analytics
