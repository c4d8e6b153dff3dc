/*
 * Checks that events logged through Analytics::Current go to the recorder only while it is plugged
 * in with SetCurrent.
 */
#include "Services/Analytics/Analytics.h"

#include <gtest/gtest.h>

#include <vector>

#include "Services/Analytics/RecordingAnalytics.h"

namespace Services::Analytics {
namespace {

using Event = RecordingAnalytics::Event;

class AnalyticsTest : public ::testing::Test {
protected:
    // The current service outlives a single test but the recorder does not, so it is taken out
    // here even when a test stops early.
    void TearDown() override { Analytics::SetCurrent(nullptr); }

    RecordingAnalytics recorder;
};

TEST_F(AnalyticsTest, EventsReachTheServiceThatIsPluggedInAndNoneOnceItIsTakenOut) {
    // Logging must also work with nothing plugged in; this event simply never reaches the
    // recorder.
    Analytics::Current().LogEvent(Analytics::EventLevelStart, {{"level", 1}});
    Analytics::SetCurrent(&recorder);
    Analytics::Current().LogEvent(Analytics::EventLevelUp, {{"level", 2}});
    Analytics::Current().LogEvent("On_Win_Remaining_Move_Count", {{"LevelNo_2", 4}});
    Analytics::SetCurrent(nullptr);
    Analytics::Current().LogEvent(Analytics::EventLevelEnd, {{"level", 3}});

    EXPECT_NE(&Analytics::Current(), &recorder);
    EXPECT_EQ(recorder.Events(), (std::vector<Event>{{"level_up", {{"level", 2}}},
                                                     {"On_Win_Remaining_Move_Count", {{"LevelNo_2", 4}}}}));
}

}  // namespace
}  // namespace Services::Analytics
