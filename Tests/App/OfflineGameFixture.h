#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/Vector3.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Ads/ScriptedAdNetwork.h"
#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "OfflineSession.h"

namespace App::Testing {

// The real game offline in a headless window, saving into a folder of the test's own. The bus and the
// chosen level are cleared before and after, so no test sees what another left behind.
class OfflineGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearShared();
        game = std::make_unique<::Session::GameSession>(OfflineSessionOptions(folder.Path()));
        platform = std::make_unique<Engine::Platform::Headless::HeadlessPlatform>(game->World());
    }
    void TearDown() override {
        platform.reset();
        game.reset();
        ClearShared();
    }

    Engine::World& World() { return game->World(); }

    // The menu scene too, offline: the stored levels only, behind a short loading screen.
    void WithMenu() {
        ::Session::Configuration configuration;
        configuration.loadingSeconds = 0.1f;
        configuration.database = (folder.Path() / "no-database.json").string();
        game->Apply(configuration);
    }

    // Stores `levels` as the level list, with the player's progress at `lastLevelNo`.
    static void StoreLevels(const std::vector<Src::Framework::LoaderSystem::GameData>& levels, int lastLevelNo) {
        App::Testing::StoreLevels(levels, lastLevelNo);
    }

    // Where a point of the world shows on the screen, through the scene's camera.
    Engine::Vector3 OnScreen(Engine::Vector3 worldPoint) {
        const auto* camera = World().FindFirst<Engine::Render::Camera>();
        return camera->WorldToScreen(worldPoint, World().ScreenWidth(), World().ScreenHeight());
    }

    // A finger down on the point and up again a frame later, as a player taps.
    void TapAt(Engine::Vector3 worldPoint) {
        ASSERT_NE(World().FindFirst<Engine::Render::Camera>(), nullptr);
        const Engine::Vector3 point = OnScreen(worldPoint);
        platform->Press(point.x, point.y);
        platform->RunFrames(1);
        platform->Release();
        platform->RunFrames(1);
    }

    ::Testing::TemporaryFolder folder;
    std::unique_ptr<::Session::GameSession> game;
    std::unique_ptr<Engine::Platform::Headless::HeadlessPlatform> platform;

private:
    static void ClearShared() {
        Src::Framework::Main::BusSystem::ResetForTests();
        Src::Framework::LoaderSystem::LevelChoice::Clear();
    }
};

// The same with a scripted ad network that always fills, in place before the game starts.
class OfflineGameWithAdsFixture : public OfflineGameFixture {
protected:
    void SetUp() override {
        Services::Ads::AdNetwork::SetCurrent(&network);
        OfflineGameFixture::SetUp();
    }
    void TearDown() override {
        OfflineGameFixture::TearDown();
        Services::Ads::AdNetwork::SetCurrent(nullptr);
    }

    Services::Ads::ScriptedAdNetwork network;
};

}  // namespace App::Testing
