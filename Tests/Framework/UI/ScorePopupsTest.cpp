/*
 * Checks the score popups that rise from a cleared spot: their texts, their timing, and how a
 * small pool of them is shared. The fixture builds three hidden popups, each a root with an amount
 * label and a chain label, and hands them to the ScorePopups component. Tests call Show and run
 * the platform's time forward, then read the labels and positions back through Popup and Up.
 */
#include "Framework/UI/ScorePopups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"

namespace Src::Framework::UI {
namespace {

class ScorePopupsTest : public ::testing::Test {
protected:
    static constexpr int Count = 3;

    void SetUp() override {
        popups = &world.CreateObject("Score Popups").AddComponent<ScorePopups>();
        for (int index = 0; index < Count; ++index) {
            Engine::SceneObject& root = world.CreateObject("Popup " + std::to_string(index));
            ScorePopups::Popup popup;
            popup.Root = root;
            popup.Amount = world.CreateObject("Amount", &root).AddComponent<Engine::Render::TextLabel>();
            popup.Chain = world.CreateObject("Chain", &root).AddComponent<Engine::Render::TextLabel>();
            // Each root is hidden before it joins the pool, so a popup found active later was put
            // up by Show.
            root.SetActive(false);
            popups->Popups.push_back(popup);
        }
    }

    const ScorePopups::Popup& Popup(int index) const { return popups->Popups[static_cast<std::size_t>(index)]; }
    bool Up(int index) const { return Popup(index).Root->ActiveSelf(); }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    ScorePopups* popups = nullptr;
};

TEST_F(ScorePopupsTest, APopupShowsItsPointsAndFromTheSecondStepItsChainThenRisesFadesAndGoes) {
    struct Case {
        int points;
        int step;
        const char* amount;
        const char* chain;  // nullptr: no chain line
    };
    const Case cases[] = {{9, 1, "+9", nullptr}, {24, 2, "+24", "Chain x2"}, {1280, 5, "+1280", "Chain x5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        popups->Show({1.0f, 2.0f, 0.0f}, c.points, c.step);
        // Popups are taken in turn, so the row's index gives the popup used: row 0 takes popup 0.
        // The remainder keeps this right if rows are added beyond the size of the pool.
        const int shown = static_cast<int>(&c - cases) % Count;
        ASSERT_TRUE(Up(shown));
        EXPECT_EQ(Popup(shown).Amount->Text(), c.amount);
        EXPECT_EQ(Popup(shown).Chain->Object().ActiveSelf(), c.chain != nullptr);
        if (c.chain != nullptr) {
            EXPECT_EQ(Popup(shown).Chain->Text(), c.chain);
        }

        platform.RunSeconds(ScorePopups::HoldSeconds * 0.5f);
        // What the player sees is the product of the colour's alpha and the label's opacity, so
        // the check holds whichever of the two carries the fade.
        EXPECT_FLOAT_EQ(Popup(shown).Amount->GetColor().a * Popup(shown).Amount->Opacity(), 1.0f) << "whole at first";
        // Together with the half hold this passes the end of the rise, by which time the popup
        // must be gone. Its root keeps the last position, so the full rise can still be measured
        // on the hidden object.
        platform.RunSeconds(ScorePopups::RiseSeconds);
        EXPECT_FALSE(Up(shown)) << "gone once risen";
        EXPECT_NEAR(Popup(shown).Root->Position().y, 2.0f + ScorePopups::RiseUnits, 1e-4f);
    }
}

TEST_F(ScorePopupsTest, PopupsAreReusedInTurnStayOnScreenAndStackBelowOneStillUp) {
    // Limits popups to 3 units either side of the middle, so the one asked for at -4 appears at
    // -3.
    popups->MaxOffsetX = 3.0f;
    popups->Show({-4.0f, 1.0f, 0.0f}, 3, 1);
    EXPECT_FLOAT_EQ(Popup(0).Root->Position().x, -3.0f) << "held inside the view";
    platform.RunSeconds(ScorePopups::RiseSeconds * 0.6f);

    // The next clear beside it, while it is still rising: the new popup starts below.
    popups->Show({-3.5f, 1.0f, 0.0f}, 8, 2);
    // The second popup is asked for at -3.5 and is held at -3 as well, right where the first is
    // still rising. It must start at least CrowdedHeight below the first one's present height, not
    // below where that one began.
    EXPECT_TRUE(Up(0));
    EXPECT_FLOAT_EQ(Popup(1).Root->Position().x, -3.0f);
    EXPECT_LE(Popup(1).Root->Position().y, Popup(0).Root->Position().y - ScorePopups::CrowdedHeight + 1e-4f);

    // Far away: no need to move.
    popups->Show({2.0f, 1.0f, 0.0f}, 5, 1);
    EXPECT_FLOAT_EQ(Popup(2).Root->Position().y, 1.0f);

    // All three are up: the fourth takes over the first, starting afresh.
    popups->Show({0.0f, -2.0f, 0.0f}, 7, 1);
    EXPECT_EQ(Popup(0).Amount->Text(), "+7");
    EXPECT_FLOAT_EQ(Popup(0).Root->Position().y, -2.0f);
    // Past the end of the first popup's old rise, which must not end the new one.
    platform.RunSeconds(ScorePopups::RiseSeconds * 0.6f);
    // The first showing of this popup began 1.2 rises ago and the new one 0.6 ago, so it is still
    // up only if Show discarded the old timing.
    EXPECT_TRUE(Up(0));
}

}  // namespace
}  // namespace Src::Framework::UI
