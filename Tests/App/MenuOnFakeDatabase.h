/*
 * Builds a fresh game for each test and takes it apart again afterwards. SetUp goes from the
 * session, which gives access to the world, to the menu's settings, the backend and last the
 * platform that steps that world; a derived test then drives the platform and can change what the
 * database holds. The bus is static state that outlives a single test, so it is reset at both
 * ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/FakeDatabase.h"
#include "Framework/LoaderSystem/SilentMessaging.h"
#include "Framework/Main/BusSystem.h"
#include "OfflineSession.h"
#include "Scenes/MenuScene.h"
#include "Services/Backend/BackendApp.h"
#include "Session/GameSession.h"

namespace App::Testing {

// The real scenes on the headless platform, in a data folder of their own, with the menu loading for
// `loadingSeconds` and the database in memory.
class MenuOnFakeDatabase : public ::testing::Test {
protected:
    explicit MenuOnFakeDatabase(float loadingSeconds) : loadingSeconds(loadingSeconds) {}

    void SetUp() override {
        Src::Framework::Main::BusSystem::ResetForTests();
        game = std::make_unique<::Session::GameSession>(OfflineSessionOptions(folder.Path()));
        Scenes::MenuSettings settings;
        settings.LoadingSeconds = loadingSeconds;
        Scenes::MenuScene::Register(World(), settings);
        auto owned = std::make_unique<Src::Framework::LoaderSystem::Testing::FakeDatabase>(World().Tasks());
        // The plain pointer is taken before the move hands the database to the backend. It lets a
        // test change server data and must not be used once the backend is gone.
        database = owned.get();
        backend = std::make_unique<Services::Backend::BackendApp>(
            World().Tasks(), std::move(owned), std::make_unique<Src::Framework::LoaderSystem::Testing::SilentMessaging>());
        Services::Backend::BackendApp::SetCurrent(backend.get());
        platform = std::make_unique<Engine::Platform::Headless::HeadlessPlatform>(World());
    }
    void TearDown() override {
        // The platform was built on the session's world, so it goes before the session does.
        platform.reset();
        Services::Backend::BackendApp::SetCurrent(nullptr);
        game.reset();
        backend.reset();
        Src::Framework::Main::BusSystem::ResetForTests();
    }

    Engine::World& World() { return game->World(); }

    const float loadingSeconds;
    ::Testing::TemporaryFolder folder;
    std::unique_ptr<::Session::GameSession> game;
    std::unique_ptr<Services::Backend::BackendApp> backend;
    Src::Framework::LoaderSystem::Testing::FakeDatabase* database = nullptr;
    std::unique_ptr<Engine::Platform::Headless::HeadlessPlatform> platform;
};

}  // namespace App::Testing
