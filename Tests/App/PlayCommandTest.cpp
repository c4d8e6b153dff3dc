#include "App/PlayCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"

namespace {

using Src::Framework::Main::BusSystem;

class PlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }

    App::PlayOptions Options(int frames, bool headless) const {
        App::PlayOptions options;
        options.dataDirectory = folder.Path().string();
        options.headless = headless;
        options.exitAfterFrames = frames;
        return options;
    }

    Testing::TemporaryFolder folder;
};

TEST_F(PlayCommandTest, HeadlessRunStopsAfterTheFramesAskedFor) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(App::PlayCommand::Run(Options(6, true)), 0);
    // Headless frames come 60 a second: six take a tenth of a second, not the whole run.
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(60));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(PlayCommandTest, WindowRunStopsAfterTheFramesPresented) {
    // The game refuses SDL's drivers that show nothing, so this needs a real display (Xvfb will do).
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no display to open the window on";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto start = std::chrono::steady_clock::now();
    const int result = App::PlayCommand::Run(Options(3, false));
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(result, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
