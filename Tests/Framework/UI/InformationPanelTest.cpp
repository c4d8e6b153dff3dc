/*
 * Runs the same checks over three menu panels that share the InformationPanel behaviour and differ
 * in the bus event that opens them. Each test builds a panel under an inactive root, activates the
 * root, raises the event and reads the content's scale after a set number of frames. Both ways of
 * closing must stop the animation and restore the starting scale, so that the panel can be opened
 * again.
 */
#include "Framework/UI/InformationPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Framework/UI/InternetRequiredPanel.h"
#include "Framework/UI/NoNewLevelPanel.h"
#include "Framework/UI/ReviewPanel.h"

namespace Src::Framework::UI {
namespace {

using Main::BusSystem;

constexpr float FrameSeconds = 1.0f / 60.0f;

// The three menu panels pop in and close alike; only their event differs.
struct PanelKind {
    const char* name;
    // Adds the concrete panel to the root and hands it back as its base, which lets the tests
    // treat the kinds alike.
    std::function<InformationPanel&(Engine::SceneObject&)> add;
    void (*raise)();
};

// The lambdas spell out their return type because a deduced one would drop the reference and
// return a panel by value.
const PanelKind Kinds[] = {
    {"review", [](Engine::SceneObject& root) -> InformationPanel& { return root.AddComponent<ReviewPanel>(); },
     &BusSystem::CallVote},
    {"no new level",
     [](Engine::SceneObject& root) -> InformationPanel& { return root.AddComponent<NoNewLevelPanel>(); },
     &BusSystem::CallNoNewLevelEvent},
    {"internet required",
     [](Engine::SceneObject& root) -> InformationPanel& { return root.AddComponent<InternetRequiredPanel>(); },
     &BusSystem::CallNoInternetEvent},
};

class InformationPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        Main::Preferences::SetCurrent(&store);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the current preferences never point
        // at a dead store.
        Main::Preferences::SetCurrent(nullptr);
        BusSystem::ResetForTests();
    }

    // The panel's root, inactive as the scene leaves it, with the content at its starting scale.
    InformationPanel& Make(const PanelKind& kind) {
        Engine::SceneObject& root = world.CreateObject(kind.name);
        root.SetActive(false);
        Engine::SceneObject& content = world.CreateObject("View Holder", &root);
        content.SetLocalScale(Engine::Vector3::One() * InformationPanel::ClosedScale);
        InformationPanel& panel = kind.add(root);
        panel.PanelRoot = root;
        panel.ViewHolder = content;
        return panel;
    }

    static float Scale(const InformationPanel& panel) { return panel.ViewHolder->LocalScale().x; }

    // The root must be active before the event is raised, since a hidden panel ignores it.
    void Show(InformationPanel& panel, const PanelKind& kind) {
        panel.PanelRoot->SetActive(true);
        kind.raise();
    }

    // Adding 0.5 rounds to the nearest frame: 0.45 s is 27 frames, and a quotient just under 27
    // would otherwise be cut to 26.
    void RunSeconds(float seconds) { platform.RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }

    ::Testing::TemporaryFolder temporary;
    // Folder, store and platform are each built from a member declared above them, so this order
    // must be kept.
    Engine::Storage::DataFolder folder{temporary.Path()};
    Engine::Storage::PreferenceStore store{folder};
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world, FrameSeconds};
};

TEST_F(InformationPanelTest, ItsEventPopsTheContentUpTo115ThenSettlesItAt1) {
    for (const PanelKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        InformationPanel& panel = Make(kind);
        Show(panel, kind);

        // The peak is due at frame 27; the next 0.35 s adds 21 frames, so the content settles at
        // frame 48, or 0.8 s.
        RunSeconds(0.45f);
        EXPECT_NEAR(Scale(panel), InformationPanel::PopScale, 1e-3f);
        RunSeconds(0.35f);
        EXPECT_NEAR(Scale(panel), 1.0f, 1e-3f);
        // The pop-in is given one frame beyond its last scale change before it has to report that
        // it has ended.
        platform.RunFrames(1);
        EXPECT_FALSE(panel.IsPopInRunning());
        const Engine::Vector3 scale = panel.ViewHolder->LocalScale();
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, scale.x);
    }
}

TEST_F(InformationPanelTest, AHiddenPanelIgnoresItsEvent) {
    for (const PanelKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        InformationPanel& panel = Make(kind);

        kind.raise();
        // Long enough for a shown panel to reach full scale, so an unchanged scale means that the
        // pop-in never started.
        RunSeconds(0.8f);

        EXPECT_FLOAT_EQ(Scale(panel), InformationPanel::ClosedScale);
    }
}

TEST_F(InformationPanelTest, EitherCloseButtonStopsThePopInShrinksTheContentAndHidesThePanel) {
    const std::function<void(InformationPanel&)> closers[] = {[](InformationPanel& p) { p.OnBackToMenu(); },
                                                              [](InformationPanel& p) { p.CancelButton(); }};
    for (const PanelKind& kind : Kinds) {
        for (const auto& close : closers) {
            SCOPED_TRACE(kind.name);
            // Panels from earlier rounds stay in the world, but they are closed by now and do not
            // react when the same event is raised again.
            InformationPanel& panel = Make(kind);
            Show(panel, kind);
            // Frame 12 lies inside the 27-frame rise, so the close interrupts a running pop-in.
            RunSeconds(0.2f);
            ASSERT_GT(Scale(panel), InformationPanel::ClosedScale);

            close(panel);
            // A pop-in that had not been stopped would be at 1.0 s by now and would have left the
            // content at scale 1.
            RunSeconds(0.8f);

            EXPECT_FALSE(panel.PanelRoot->ActiveSelf());
            EXPECT_FLOAT_EQ(Scale(panel), InformationPanel::ClosedScale);
            EXPECT_FALSE(panel.IsPopInRunning());
        }
    }
}

TEST_F(InformationPanelTest, AClosedPanelShownAgainPopsInFreshFromItsStartingScale) {
    for (const PanelKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        InformationPanel& panel = Make(kind);
        Show(panel, kind);
        RunSeconds(1.0f);
        panel.CancelButton();

        // No frame runs between the close and this reopening, so the fresh start cannot depend on
        // work left for a later frame.
        Show(panel, kind);
        platform.RunFrames(1);
        const float firstFrame = Scale(panel);
        RunSeconds(0.8f);

        EXPECT_GT(firstFrame, InformationPanel::ClosedScale);
        // Content left at its settled scale of 1 would still be well above 0.5 after one frame.
        EXPECT_LT(firstFrame, 0.5f);
        EXPECT_NEAR(Scale(panel), 1.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace Src::Framework::UI
