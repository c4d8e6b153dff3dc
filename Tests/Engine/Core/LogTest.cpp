/*
 * Checks where a log line ends up: on stderr, in an open file, or in a LogCapture that records it
 * and keeps stderr quiet. The open file and the active capture belong to the whole process, so
 * tests must close the one and let the other go out of scope. A file gets its lines whether or not
 * a capture is alive, which lets many tests write files without filling the test output.
 */
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

class LogTest : public ::testing::Test {
protected:
    // The body of the destructor runs before the members are destroyed, so the file is closed
    // before its folder goes away, even when an assertion ended the test early.
    ~LogTest() override { Log::CloseFile(); }

    Testing::TemporaryFolder temporary;
};

TEST_F(LogTest, CaptureRecordsLevelAndText) {
    LogCapture capture;
    Log::Info("board shuffled");
    Log::Warning("portrait missing");
    Log::Error("save failed");
    const auto lines = capture.Lines();
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "board shuffled");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "portrait missing");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "save failed");
    EXPECT_TRUE(capture.Contains("portrait"));
    EXPECT_FALSE(capture.Contains("audio"));
}

TEST_F(LogTest, LinesGoToStderrWithTheirLevel) {
    // No LogCapture may be alive in this test, since it would keep the lines from stderr.
    testing::internal::CaptureStderr();
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[INFO] one\n[WARNING] two\n[ERROR] three\n");
}

TEST_F(LogTest, OutsideTextCannotForgeALineOrReachTheTerminalRaw) {
    const std::string path = (temporary.Path() / "game.log").string();
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    testing::internal::CaptureStderr();
    // The escape character would start a terminal command and the line break would let the rest
    // pass for a separate error line.
    Log::Warning("The server said: \x1b[2Jgone\n[ERROR] forged");
    Log::CloseFile();
    // The capture keeps stderr quiet; the file shows what stderr would have shown.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The doubled backslashes stand for single ones: the log spells the escape character as the
    // four characters \x1B and the line break as \n, so the whole message stays one line.
    const std::string expected = "The server said: \\x1B[2Jgone\\n[ERROR] forged";
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, expected);
    // The level prefix is added for the file only; the captured text is without it.
    EXPECT_EQ(Engine::Storage::AtomicFile::Read(path), "[WARNING] " + expected + "\n");
}

TEST_F(LogTest, CaptureKeepsStderrQuiet) {
    testing::internal::CaptureStderr();
    {
        // The inner scope ends the capture before stderr is read back, so the check also covers
        // its construction and destruction.
        LogCapture capture;
        Log::Error("quiet please");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, NewestCaptureRecordsUntilItEnds) {
    LogCapture outer;
    {
        // Captures nest. The newest one takes the lines alone, and when its scope ends the one
        // before it records again.
        LogCapture inner;
        Log::Info("for inner");
        EXPECT_TRUE(inner.Contains("for inner"));
    }
    Log::Info("for outer");
    EXPECT_FALSE(outer.Contains("for inner"));
    EXPECT_TRUE(outer.Contains("for outer"));
}

TEST_F(LogTest, OpenedFileGetsEveryLineAppended) {
    const std::filesystem::path path = temporary.Path() / "tenshot.log";
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("first session");
    Log::CloseFile();
    // Opening the same path a second time must append; if it truncated, the first session's line
    // would be lost.
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Error("second session");
    Log::CloseFile();
    // With the file closed this line reaches only the capture, so the text read below must not
    // hold it.
    Log::Info("after closing");
    EXPECT_EQ(Engine::Storage::AtomicFile::Read(path), "[INFO] first session\n[ERROR] second session\n");
    EXPECT_TRUE(capture.Contains("first session"));
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReported) {
    LogCapture capture;
    // The folder "missing" does not exist and is not created, so opening fails. The report goes
    // through the log itself, where the capture finds the file's name.
    EXPECT_FALSE(Log::OpenFile(temporary.Path() / "missing" / "tenshot.log"));
    EXPECT_TRUE(capture.Contains("tenshot.log"));
}

TEST_F(LogTest, APlantedSymlinkIsNotFollowed) {
    Testing::TemporaryFolder outside;
    const std::filesystem::path victim = outside.Path() / "victim";
    Engine::Storage::AtomicFile::Write(victim, "keep me");
    const std::filesystem::path path = temporary.Path() / "tenshot.log";
    std::filesystem::create_symlink(victim, path);
    LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(path));
    // Written after the refused open to show that later lines do not reach the link's target
    // either.
    Log::Info("a line for the log");
    EXPECT_TRUE(capture.Contains("symbolic link"));
    EXPECT_EQ(Engine::Storage::AtomicFile::Read(victim), "keep me");
}

// A full log becomes the one older file and a new log starts; the file before that is gone, so the
// log never takes more than twice its limit.
TEST_F(LogTest, AFullFileIsKeptAsTheOneOlderFileAndANewOneStarts) {
    const std::filesystem::path path = temporary.Path() / "tenshot.log";
    const std::filesystem::path older = temporary.Path() / "tenshot.log.1";
    // Stands in the older file's place beforehand, so the test can see it replaced, not appended
    // to or moved on to a third name.
    Engine::Storage::AtomicFile::Write(older, "the oldest log\n");
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(path));
    const std::string line(1000, 'x');
    // Each line takes 1008 bytes: 1000 letters, 7 for "[INFO] " and 1 for the line break. The
    // division rounds down, so adding 1 gives the fewest lines that pass the limit. With a limit
    // of 10000 that would be 9 + 1 lines, or 10080 bytes.
    const std::size_t linesPerFile = Log::MaxFileBytes / (line.size() + 8) + 1;
    for (std::size_t written = 0; written < linesPerFile; ++written) Log::Info(line);
    // The file is already past its limit, so this line causes the change of files and is the first
    // in the new one.
    Log::Info("the newest line");
    Log::CloseFile();

    const std::string olderText = Engine::Storage::AtomicFile::Read(older, 4 * Log::MaxFileBytes);
    const std::string newText = Engine::Storage::AtomicFile::Read(path, 4 * Log::MaxFileBytes);
    EXPECT_EQ(olderText.find("the oldest log"), std::string::npos);
    EXPECT_GT(olderText.size(), Log::MaxFileBytes);
    // The excess is at most one line of 1008 bytes, well within the 2000 allowed here.
    EXPECT_LT(olderText.size(), Log::MaxFileBytes + 2 * line.size());
    EXPECT_EQ(newText, "[INFO] the newest line\n");
    // Only the log and its one older file may be in the folder.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temporary.Path())) ++files;
    EXPECT_EQ(files, 2u);
}

TEST_F(LogTest, LinesFromSeveralThreadsAllArriveWhole) {
    const std::filesystem::path path = temporary.Path() / "tenshot.log";
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 200;
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(path));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        // The thread's number is captured by value, because the loop changes its variable while
        // earlier threads are still running.
        threads.emplace_back([thread] {
            for (int line = 0; line < linesPerThread; ++line) {
                Log::Info("thread " + std::to_string(thread) + " line " + std::to_string(line));
            }
        });
    }
    // All writers must have finished before the file is closed, or their remaining lines would
    // miss it.
    for (std::thread& thread : threads) thread.join();
    Log::CloseFile();

    // Threads interleave differently on each run, so order cannot be compared. A multiset ignores
    // it but still shows a lost line, a doubled one, or two that ran into each other.
    std::multiset<std::string> captured;
    for (const LogCapture::Line& line : capture.Lines()) captured.insert(line.text);
    std::multiset<std::string> written;
    // Only the current file is read, so all 800 lines must fit in it; at no more than 25 bytes
    // each they take under 20000 bytes.
    std::istringstream fileText(Engine::Storage::AtomicFile::Read(path));
    for (std::string line; std::getline(fileText, line);) written.insert(line);

    std::multiset<std::string> expected;
    for (int thread = 0; thread < threadCount; ++thread) {
        for (int line = 0; line < linesPerThread; ++line) {
            expected.insert("thread " + std::to_string(thread) + " line " + std::to_string(line));
        }
    }
    std::multiset<std::string> expectedInFile;
    for (const std::string& text : expected) expectedInFile.insert("[INFO] " + text);
    EXPECT_EQ(captured, expected);
    EXPECT_EQ(written, expectedInFile);
}

}  // namespace
