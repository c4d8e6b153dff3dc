#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Button.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/LoaderSystem/LevelStoreFixture.h"
#include "Services/Ads/ScriptedAdNetwork.h"

namespace Src::Framework::UI::Testing {

// What the win and lose panels need around them: a level store, a scripted ad network, the two scenes
// they lead to (each counting how often it is built), and a record of the bus events they cause.
class EndPanelFixture : public LoaderSystem::Testing::LevelStoreFixture {
protected:
    using Events = std::vector<std::string>;
    using ShowOutcome = Services::Ads::ScriptedAdNetwork::ShowOutcome;

    void SetUp() override {
        LevelStoreFixture::SetUp();
        Main::BusSystem::ResetForTests();
        Services::Ads::AdNetwork::SetCurrent(&network);
        Register("GameScene");
        if (WithMenu()) Register("MenuScene");
        world.RegisterScene("Level", [](Engine::World&) {});
        OpenLevel();
        Main::BusSystem::AdStartEvent.Add(this, &EndPanelFixture::OnAdStart);
        Main::BusSystem::AdFinishedEvent.Add(this, &EndPanelFixture::OnAdFinished);
        Main::BusSystem::RewardUserEvent.Add(this, &EndPanelFixture::OnReward);
        Main::BusSystem::FailedRewardUserEvent.Add(this, &EndPanelFixture::OnFailedReward);
        Main::BusSystem::GameStartEvent.Add(this, &EndPanelFixture::OnGameStart);
        Main::BusSystem::CreatePlayerNumberEvent.Add(this, &EndPanelFixture::OnCreatePlayerNumber);
    }
    void TearDown() override {
        Main::BusSystem::ResetForTests();
        Services::Ads::AdNetwork::SetCurrent(nullptr);
        LevelStoreFixture::TearDown();
    }

    virtual bool WithMenu() const { return true; }

    // A level scene of nothing but what the test builds into it; a scene load takes it all away.
    void OpenLevel() {
        world.LoadScene("Level");
        platform.RunFrames(1);
        builds.clear();
        events.clear();
    }

    // The panel as a scene would set it up, in the current level scene.
    virtual void Build() = 0;

    // A fresh level scene with the panel built into it and the level's advertisements loaded.
    void OpenLevelWithAds() {
        OpenLevel();
        Build();
        LoadAds();
    }

    // Where a tap that leaves the panel leads: the banner goes at once, and two frames later the game is
    // in `scene`, through one interstitial shown since `interstitialsBefore` or through none.
    void ExpectLeftFor(const char* scene, bool throughInterstitial, int interstitialsBefore) {
        EXPECT_FALSE(AdsSystem::AdsWrapper::Instance().HasBanner());
        platform.RunFrames(2);
        EXPECT_EQ(world.ActiveSceneName(), scene);
        EXPECT_EQ(network.ShowCount(Services::Ads::AdFormat::Interstitial) - interstitialsBefore,
                  throughInterstitial ? 1 : 0);
    }

    // The banner of the level and the first full-screen advertisements, as the game would have them.
    void LoadAds() {
        AdsSystem::AdsWrapper& ads = AdsSystem::AdsWrapper::Instance();
        ads.LoadBannerAd();
        ads.LoadInterstitialAd();
        ads.LoadRewardedVideAd();
        platform.RunFrames(1);
    }

    void SetClocks(float interstitialShown, float rewardedShown) {
        Main::BusSystem::InterstitialShownTime = interstitialShown;
        Main::BusSystem::RewardedVideoShownTime = rewardedShown;
    }

    template <class Panel>
    Engine::Render::Button& AddButton(Engine::SceneObject& parent, const char* name, Panel& panel,
                                      void (Panel::*action)()) {
        Engine::SceneObject& object = world.CreateObject(name, &parent);
        auto& button = object.AddComponent<Engine::Render::Button>(2.0f, 1.0f);
        button.OnClick = [target = Engine::Ref<Panel>(panel), action] {
            if (Panel* alive = target.Get()) (alive->*action)();
        };
        return button;
    }

    int Builds(const std::string& scene) const {
        const auto found = builds.find(scene);
        return found != builds.end() ? found->second : 0;
    }

    void OnAdStart() { events.push_back("AdStart"); }
    void OnAdFinished() { events.push_back("AdFinished"); }
    void OnReward() { events.push_back("Reward"); }
    void OnFailedReward() { events.push_back("FailedReward"); }
    void OnGameStart() { events.push_back("GameStart"); }
    void OnCreatePlayerNumber() { events.push_back("CreatePlayerNumber"); }

    Services::Ads::ScriptedAdNetwork network;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Events events;
    std::map<std::string, int> builds;

private:
    void Register(const std::string& scene) {
        world.RegisterScene(scene, [this, scene](Engine::World&) { ++builds[scene]; });
    }
};

}  // namespace Src::Framework::UI::Testing
