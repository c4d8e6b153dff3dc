/*
 * Opens the review panel through the vote event and checks what its buttons store under "IsVoted"
 * and whether the store page is opened. The preferences and the link opener are replaced by
 * objects the fixture owns, so a test can read the stored answer directly and see the order of
 * storing and opening. SetUp leaves the panel partway through its pop-in, and one test depends on
 * that.
 */
#include "Framework/UI/ReviewPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/LinkOpener.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::UI {
namespace {

using Main::BusSystem;
using Main::Preferences;

constexpr float ReviewFrameSeconds = 1.0f / 60.0f;

// A browser that notes what "IsVoted" held at the moment the store page was asked for.
class VoteWitness : public Engine::Platform::LinkOpener {
public:
    // Reads the preference during the call, which is the only moment that can prove the order. The
    // default of -1 tells an answer never stored from a stored 0.
    bool Open(const std::string& address) override {
        opened.push_back(address + " IsVoted=" + std::to_string(Preferences::GetInt("IsVoted", -1)));
        return true;
    }
    std::vector<std::string> opened;
};

class ReviewPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        Preferences::SetCurrent(&store);
        world.Devices().SetLinks(&browser);
        Engine::SceneObject& root = world.CreateObject("Review Panel");
        Engine::SceneObject& content = world.CreateObject("View Holder", &root);
        content.SetLocalScale(Engine::Vector3::One() * ReviewPanel::ClosedScale);
        panel = &root.AddComponent<ReviewPanel>();
        panel->PanelRoot = root;
        panel->ViewHolder = content;
        panel->StoreLink = "https://tenshot.test/store";
        // The vote event brings the panel up. Ten frames are a sixth of a second, short enough for
        // the pop-in still to be running when a test begins.
        BusSystem::CallVote();
        platform.RunFrames(10);
    }
    // The world and the static preferences hold pointers to members of this fixture, so they are
    // cleared while those members still exist.
    void TearDown() override {
        world.Devices().SetLinks(nullptr);
        Preferences::SetCurrent(nullptr);
        BusSystem::ResetForTests();
    }

    ::Testing::TemporaryFolder temporary;
    // Members are built in the order declared: the folder needs the temporary path and the store
    // needs the folder, so these lines must not be swapped.
    Engine::Storage::DataFolder folder{temporary.Path()};
    Engine::Storage::PreferenceStore store{folder};
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world, ReviewFrameSeconds};
    VoteWitness browser;
    ReviewPanel* panel = nullptr;
};

TEST_F(ReviewPanelTest, ClosingWithEitherButtonLeavesTheRequestForALaterStart) {
    const std::function<void()> closers[] = {[this] { panel->OnBackToMenu(); }, [this] { panel->CancelButton(); }};
    for (const auto& close : closers) {
        // Starts from 1 so that the 0 expected below must have been written by the closer. The
        // panel is switched on again because the closer before it has hidden it.
        store.SetInt("IsVoted", 1);
        panel->PanelRoot->SetActive(true);

        close();

        EXPECT_EQ(store.GetInt("IsVoted", -1), 0);
        EXPECT_FALSE(panel->PanelRoot->ActiveSelf());
        EXPECT_TRUE(browser.opened.empty());
    }
}

TEST_F(ReviewPanelTest, TheStoreButtonStoresTheAnswerBeforeOpeningTheStorePage) {
    panel->OnReviewFromStore();

    // The single entry shows that the page was asked for once and that 1 was already stored by
    // then.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://tenshot.test/store IsVoted=1"});
    EXPECT_EQ(store.GetInt("IsVoted", -1), 1);
    EXPECT_FALSE(panel->PanelRoot->ActiveSelf());
    // Leaving for the store does not tidy the panel: the pop-in under way carries on.
    EXPECT_TRUE(panel->IsPopInRunning());
}

}  // namespace
}  // namespace Src::Framework::UI
