#include "Services/Analytics/SessionRecorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Storage/TemporaryFolder.h"

namespace Services::Analytics {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// 2024-03-09T17:05:42.118Z
const Timestamp::TimePoint RecordingStart{std::chrono::milliseconds(1'710'003'942'118)};

class SessionRecorderTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / std::string(SessionRecorder::DefaultFileName); }

    SessionRecorder& Recorder() {
        if (!recorder) recorder.emplace(File(), [this] { return now; });
        return *recorder;
    }

    std::vector<json> Lines() const {
        std::ifstream file(File());
        std::vector<json> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
        return lines;
    }

    Testing::TemporaryFolder folder;
    Timestamp::TimePoint now = RecordingStart;
    std::optional<SessionRecorder> recorder;
};

TEST_F(SessionRecorderTest, ASessionWritesItsStartAndItsEndWithTheLengthInWholeSeconds) {
    Recorder().Initialize();
    EXPECT_TRUE(Recorder().IsSessionRunning());
    now += 560'394ms;
    Recorder().EndSession();

    const std::vector<json> expected{
        json::parse(R"({"name":"session_start","time":"2024-03-09T17:05:42.118Z"})"),
        json::parse(R"({"name":"session_end","time":"2024-03-09T17:15:02.512Z",
                        "start":"2024-03-09T17:05:42.118Z","lengthSeconds":560})")};
    EXPECT_EQ(Lines(), expected);
    EXPECT_FALSE(Recorder().IsSessionRunning());
}

TEST_F(SessionRecorderTest, InitializingWhileASessionRunsKeepsThatSession) {
    Recorder().Initialize();
    now += 5s;
    Recorder().Initialize();
    now += 5s;
    Recorder().EndSession();
    Recorder().EndSession();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["start"], "2024-03-09T17:05:42.118Z");
    EXPECT_EQ(lines[1]["lengthSeconds"], 10);
}

TEST_F(SessionRecorderTest, DestroyingTheRecorderEndsTheRunningSession) {
    Recorder().Initialize();
    now += 2min;
    recorder.reset();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "session_end");
    EXPECT_EQ(lines[1]["lengthSeconds"], 120);
}

TEST_F(SessionRecorderTest, AClockSetBackDuringTheSessionGivesALengthOfZero) {
    Recorder().Initialize();
    now -= 1h;
    Recorder().EndSession();

    EXPECT_EQ(Lines().back()["lengthSeconds"], 0);
}

TEST_F(SessionRecorderTest, ADestroyedRecorderIsNoLongerTheCurrentOne) {
    SessionRecorder::SetCurrent(&Recorder());
    EXPECT_EQ(SessionRecorder::Current(), &Recorder());
    recorder.reset();

    EXPECT_EQ(SessionRecorder::Current(), nullptr);
}

}  // namespace
}  // namespace Services::Analytics
