#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Session/GameSession.h"
#include "Session/ReplayDriver.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/FakeDatabase.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/SilentMessaging.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Backend/BackendApp.h"
#include "MenuOnFakeDatabase.h"

namespace {

namespace Loader = Src::Framework::LoaderSystem;
using Src::Framework::Main::BusSystem;

// The real scenes on the headless platform, which presents a frame whenever the world changed, as the
// window does: a screen nobody touches must present nothing and let the loop sleep.
class StillScreenTest : public App::Testing::MenuOnFakeDatabase {
protected:
    StillScreenTest() : MenuOnFakeDatabase(1.0f) {}

    void TearDown() override {
        driver.reset();
        MenuOnFakeDatabase::TearDown();
    }

    // Frames presented over one second of frames in which nothing touches the game.
    std::uint64_t FramesPresentedInAStillSecond() {
        const std::uint64_t before = platform->PresentedFrames();
        platform->RunSeconds(1.0f);
        return platform->PresentedFrames() - before;
    }

    // Opens the game scene on a level and waits until the first shot could be taken.
    void PlayLevel(const std::string& encodedLevel) {
        Loader::JsonLevelConfig config;
        config.levels.emplace_back(encodedLevel, 0, 0, 10, std::vector<int>{5}, 0);
        Loader::LevelFiles::WriteLevelList(config);
        Loader::LevelFiles::WriteProgress({0, 0});
        driver = std::make_unique<Session::ReplayDriver>(World(), *platform);
        World().LoadScene(Scenes::GameScene::Name);
        platform->RunFrames(1);
        const std::uint64_t before = platform->PresentedFrames();
        platform->RunSeconds(0.5f);
        popInFrames = platform->PresentedFrames() - before;
        ASSERT_TRUE(driver->WaitUntilPlayable());
    }

    Engine::Vector3 BelowColumn(int column) {
        const auto* camera = World().FindFirst<Engine::Render::Camera>();
        return camera->WorldToScreen({Src::Framework::GameBoard::BoardGeometry::ColumnX(column), -4.9f, 0.0f},
                                     World().ScreenWidth(), World().ScreenHeight());
    }

    std::unique_ptr<Session::ReplayDriver> driver;
    std::uint64_t popInFrames = 0;
};

TEST_F(StillScreenTest, TheMenuAfterItsLoadingScreenPresentsNothingAndSleeps) {
    World().LoadScene(Scenes::MenuScene::Name);
    // The loading bar fills frame by frame.
    EXPECT_GE(FramesPresentedInAStillSecond(), 25u);
    platform->RunSeconds(1.0f);
    EXPECT_EQ(FramesPresentedInAStillSecond(), 0u);
    EXPECT_GT(World().SecondsUntilWork(), 0.0);
}

TEST_F(StillScreenTest, ALevelIsDrawnWhileItMovesAndNotOnceItStandsStill) {
    PlayLevel("123;456;789;");
    // The tiles popping in are drawn frame by frame.
    EXPECT_GE(popInFrames, 25u);
    // Once the intro is over and the number is up, nothing moves until the player does.
    platform->RunSeconds(1.0f);
    EXPECT_EQ(FramesPresentedInAStillSecond(), 0u);
    EXPECT_GT(World().SecondsUntilWork(), 0.0);

    // Aiming fades the beam and ghost in; holding the aim still draws nothing more.
    const Engine::Vector3 first = BelowColumn(2);
    platform->Press(first.x, first.y);
    std::uint64_t before = platform->PresentedFrames();
    platform->RunSeconds(0.5f);
    EXPECT_GE(platform->PresentedFrames() - before, 10u);
    EXPECT_EQ(FramesPresentedInAStillSecond(), 0u);

    // Moving the pointer within a column changes nothing; moving to another column does.
    platform->MoveTo(first.x + 3.0f, first.y);
    EXPECT_EQ(FramesPresentedInAStillSecond(), 0u);
    const Engine::Vector3 second = BelowColumn(6);
    platform->MoveTo(second.x, second.y);
    before = platform->PresentedFrames();
    platform->RunFrames(2);
    EXPECT_GE(platform->PresentedFrames() - before, 1u);
}

}  // namespace
