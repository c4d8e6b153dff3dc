/*
 * Checks how a number tile regains its own colours, how a player tile passes its text on to its
 * label, and how both kinds grow in after a delay. The colour tests take a tile from
 * Testing::BuildTile, paint over its parts, call SetOriginalColors and compare. The growth test
 * runs once per component type and moves time on by stepping a headless platform in fixed frames.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Color.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"

namespace Src::Framework::GameBoard::NumberSystem {
namespace {

TEST(NumberTransformTest, SetOriginalColorsPutsTheTemplateColoursBack) {
    Engine::World world;
    auto& tile = *world.Instantiate(Testing::BuildTile).GetComponent<NumberTransform>();
    const Engine::Color highlight = Engine::Color::FromBytes(255, 0, 0);
    tile.BackgroundSprite->SetColor(highlight);
    tile.ForegroundSprite->SetColor(highlight);
    tile.NumberText->SetColor(highlight);

    tile.SetOriginalColors();
    EXPECT_EQ(tile.BackgroundSprite->GetColor(), Testing::TileBackground);
    EXPECT_EQ(tile.ForegroundSprite->GetColor(), Testing::TileForeground);
    EXPECT_EQ(tile.NumberText->GetColor(), Testing::TileText);
}

TEST(NumberTransformTest, ADigitWithItsOwnLookTakesItAsItsOriginalColours) {
    Engine::World world;
    auto& tile = *world.Instantiate(Testing::BuildTile).GetComponent<NumberTransform>();
    const TileLook sevenLook{Engine::Color::FromBytes(10, 20, 30), Engine::Color::FromBytes(40, 50, 60),
                             Engine::Color::FromBytes(70, 80, 90)};
    // The table is indexed by digit, so ten entries cover 0 to 9 and entry 7 exists before it is
    // written.
    tile.DigitLooks.assign(10, TileLook{});
    tile.DigitLooks[7] = sevenLook;
    tile.Number = 7;
    // SetOriginalColors has not been called yet, so SetText itself must apply the look that the
    // next check expects.
    tile.SetText("7");
    EXPECT_EQ(tile.BackgroundSprite->GetColor(), sevenLook.Background);

    // Painting over the background shows that SetOriginalColors now goes back to the digit's look
    // and not to the TileBackground that BuildTile stored.
    tile.BackgroundSprite->SetColor(Engine::Color::White());
    tile.SetOriginalColors();
    EXPECT_EQ(tile.BackgroundSprite->GetColor(), sevenLook.Background);
    EXPECT_EQ(tile.ForegroundSprite->GetColor(), sevenLook.Foreground);
    EXPECT_EQ(tile.NumberText->GetColor(), sevenLook.Text);
}

TEST(PlayerNumberTransformTest, SetTextShowsOnTheWiredLabel) {
    Engine::World world;
    Engine::SceneObject& object = world.CreateObject("Player number");
    auto& label = world.CreateObject("Label", &object).AddComponent<Engine::Render::TextLabel>();
    auto& player = object.AddComponent<PlayerNumberTransform>();
    player.SetLabel(label);

    player.SetText("7");
    EXPECT_EQ(label.Text(), "7");
}

// Holds no state; it lets gtest run the same body for each type in TileComponents, which the body
// sees as TypeParam.
template <class TileComponent>
class TileScaleUpTest : public ::testing::Test {};

using TileComponents = ::testing::Types<NumberTransform, PlayerNumberTransform>;
TYPED_TEST_SUITE(TileScaleUpTest, TileComponents);

TYPED_TEST(TileScaleUpTest, GrowsToFullSizeOnlyAfterTheDelay) {
    Engine::World world;
    // At 0.01 s a frame the 0.5 s delay lasts 50 frames; the checks below fall after frames 49, 60
    // and 71.
    Engine::Platform::Headless::HeadlessPlatform platform(world, 0.01f);
    Engine::SceneObject& object = world.CreateObject("Tile");
    auto& tile = object.AddComponent<TypeParam>();
    object.SetLocalScale(Engine::Vector3::Zero());

    tile.ScaleUp(0.5f);
    platform.RunFrames(49);
    EXPECT_EQ(object.LocalScale(), Engine::Vector3::Zero());

    // Frame 60 is 0.1 s past the delay, so the growth must be under way but not finished.
    platform.RunFrames(11);
    EXPECT_GT(object.LocalScale().x, 0.0f);
    EXPECT_LT(object.LocalScale().x, 1.0f);

    platform.RunFrames(11);
    EXPECT_EQ(object.LocalScale(), Engine::Vector3::One());
}

}  // namespace
}  // namespace Src::Framework::GameBoard::NumberSystem
