// The shape painter is driven through an off-screen frame: the tests see the pixels the player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/FramePixels.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Platform/Sdl/ShapeKey.h"
#include "Engine/Platform/Sdl/ShapeRaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"

namespace Engine::Platform::Sdl {
namespace {

using Render::Sprite;
using Render::SpriteShape;

constexpr float Frame = 1.0f / 60.0f;
constexpr Color Grey = Color::FromBytes(128, 128, 128);
// 20 pixels a world unit, the world's origin at (100, 100) of a 200 x 200 frame.
constexpr float PixelsPerUnit = 20.0f;
constexpr float Centre = 100.0f;

const char* Describe(ShapeTinting tinting) { return tinting == ShapeTinting::Baked ? "baked" : "tinted while copying"; }

// The frame's 200 pixels show 10 world units, twice the 5 given here, which makes the 20 pixels a
// unit that AddSprite counts on. Change one and the other must follow.
void AddCamera(World& world) { world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f).SetBackground(Grey); }

// A sprite whose box covers exactly the pixels from (left, top), `width` by `height`.
Sprite& AddSprite(World& world, SpriteShape shape, int left, int top, int width, int height, float roundness,
                  Color color) {
    SceneObject& object = world.CreateObject("Shape");
    // Positions are of the sprite's centre, and the world's y runs up while pixel rows run down. A
    // box at (20, 30) of 50 by 30 has its centre at pixel (45, 45), which is (-2.75, 2.75) in the
    // world.
    object.SetPosition({(static_cast<float>(left) + static_cast<float>(width) * 0.5f - Centre) / PixelsPerUnit,
                        (Centre - static_cast<float>(top) - static_cast<float>(height) * 0.5f) / PixelsPerUnit});
    Sprite& sprite = object.AddComponent<Sprite>(shape, static_cast<float>(width) / PixelsPerUnit,
                                                 static_cast<float>(height) / PixelsPerUnit, color);
    sprite.SetCornerRoundness(roundness);
    return sprite;
}

// Each test runs once for each way of tinting, with a new world and frame, so what one test leaves
// in the texture cache does not reach the next.
class ShapePainterTest : public ::testing::TestWithParam<ShapeTinting> {
protected:
    void SetUp() override {
        AddCamera(world);
        // A fatal failure here keeps the test's body from running on a frame that cannot draw.
        ASSERT_TRUE(frame.IsReady());
    }

    World world;
    OffscreenFrame frame{200, 200, FontLocator::FindDejaVu(), GetParam()};
};

// Draws each shape through a whole frame and compares the pixels in and around its box with a
// blend worked out from ShapeRaster, so the pieces a shape is put together from must meet without
// gaps or overlaps.
TEST_P(ShapePainterTest, EveryPixelOfAShapeIsItsColourBlendedByItsCoverage) {
    struct Case {
        const char* shape;
        ShapeKind kind;
        int left;
        int top;
        int width;
        int height;
        float radius;  // pixels
        Color color;
    };
    const Color red = Color::FromBytes(230, 30, 30);
    // See-through colours give away pixels blended twice: over grey, the blue channel goes from
    // 128 to about 184 once, but to about 212 where two pieces overlap.
    const Color seeThroughBlue = Color::FromBytes(20, 60, 240, 128);
    const Case cases[] = {
        {"rounded rectangle, cut in nine", ShapeKind::RoundedRectangle, 20, 30, 50, 30, 9.0f, red},
        {"see-through rounded rectangle, blended once everywhere", ShapeKind::RoundedRectangle, 20, 30, 50, 30, 9.0f,
         seeThroughBlue},
        {"panel wider than one block of colour", ShapeKind::RoundedRectangle, 10, 40, 150, 90, 6.25f, seeThroughBlue},
        {"pill with no room for two corner pieces", ShapeKind::RoundedRectangle, 60, 60, 51, 21, 10.5f, red},
        {"plain rectangle", ShapeKind::RoundedRectangle, 30, 30, 40, 40, 0.0f, seeThroughBlue},
        {"circle", ShapeKind::Ellipse, 50, 50, 41, 41, 0.0f, red},
        {"see-through ellipse", ShapeKind::Ellipse, 40, 70, 60, 24, 0.0f, seeThroughBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // A world of its own for each shape; the frame and its textures carry on from one to the next.
        World scene;
        AddCamera(scene);
        // There is no separate sprite shape for an ellipse; a circle in a box of unequal sides is
        // one.
        const SpriteShape shape = c.kind == ShapeKind::Ellipse ? SpriteShape::Circle : SpriteShape::RoundedRectangle;
        // Roundness is a share of the shorter side: 9 pixels of 30 is 0.3, and the pill's 10.5 of
        // 21 is 0.5, a full half circle at each end.
        const float shorter = static_cast<float>(std::min(c.width, c.height));
        AddSprite(scene, shape, c.left, c.top, c.width, c.height, c.radius / shorter, c.color);
        ASSERT_TRUE(frame.Draw(scene));

        // The same outline in the raster's terms, with the radius in quarter pixels: 6.25 becomes
        // 25. The tint stays empty because Coverage is about the outline alone; the colour's alpha
        // is multiplied in below.
        const ShapeKey key{c.kind, c.width, c.height, static_cast<int>(std::lround(c.radius * 4.0f)), {}};
        int wrong = 0;
        std::string first;
        // Three pixels beyond the box on each side are looked at too, where anything but the
        // background is a spill.
        for (int y = c.top - 3; y < c.top + c.height + 3; ++y) {
            for (int x = c.left - 3; x < c.left + c.width + 3; ++x) {
                const bool inBox = x >= c.left && y >= c.top && x < c.left + c.width && y < c.top + c.height;
                const float share = inBox ? c.color.a * ShapeRaster::Coverage(key, x - c.left, y - c.top) : 0.0f;
                const Color expected = Color::Lerp(Grey, c.color, share);
                const Color seen = frame.PixelAt(x, y);
                const float error = std::max({std::fabs(seen.r - expected.r), std::fabs(seen.g - expected.g),
                                              std::fabs(seen.b - expected.b)});
                // Three steps of 255 are allowed for rounding in the texture and in the blend.
                if (error <= 3.0f / 255.0f) continue;
                // Only the first place is kept, so a misdrawn shape gives one readable failure
                // instead of one for each pixel.
                if (wrong++ == 0) first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        EXPECT_EQ(wrong, 0) << first << " with shapes " << Describe(GetParam());
    }
}

TEST_P(ShapePainterTest, TilesOfOneSizeShareTheirTexturesAndASteadyFrameMakesNone) {
    const Color colours[] = {Color::FromBytes(240, 80, 80), Color::FromBytes(250, 150, 0),
                             Color::FromBytes(240, 200, 30)};
    // 36 tiles, 30 pixels apart and 27 wide, so none overlap and the last ends at 187, inside the
    // frame. The colours go by column, twelve tiles to each.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const Color color = colours[column % 3];
            AddSprite(world, SpriteShape::RoundedRectangle, 10 + column * 30, 10 + row * 30, 27, 27, 0.2f, color);
        }
    }
    ASSERT_TRUE(frame.Draw(world));
    const std::size_t kept = frame.CachedShapes();
    // The background's block, and for each colour (or for all, when tinting while copying) one set of
    // corners and one block of plain colour.
    EXPECT_LE(kept, 1u + 2u * 3u);
    EXPECT_GE(kept, 1u);
    // Nothing changes between these frames, so a count that grows would mean textures are made
    // again for shapes already held.
    for (int again = 0; again < 100; ++again) ASSERT_TRUE(frame.Draw(world));
    EXPECT_EQ(frame.CachedShapes(), kept);
}

TEST_P(ShapePainterTest, ShapesThatStopBeingDrawnAreLetGo) {
    Sprite& fading = AddSprite(world, SpriteShape::RoundedRectangle, 40, 40, 80, 80, 0.25f, Color::White());
    ASSERT_TRUE(frame.Draw(world));
    const std::size_t steady = frame.CachedShapes();
    std::size_t most = 0;
    for (int step = 0; step < 240; ++step) {
        // Alpha falls from 1 to about 0.2 and stops short of zero, so the sprite is still there to
        // be drawn in the last step.
        fading.SetColor(Color::White().WithAlpha(1.0f - static_cast<float>(step) / 300.0f));
        ASSERT_TRUE(frame.Draw(world));
        most = std::max(most, frame.CachedShapes());
    }
    // A fade passes through a colour a frame; without letting go that would be hundreds of textures.
    EXPECT_LT(most, 80u);
    // The colour now stands still, so the textures of the fade go unused and must be dropped. What
    // is left is one set for one colour, as many as at the start.
    for (int still = 0; still < 60; ++still) ASSERT_TRUE(frame.Draw(world));
    EXPECT_EQ(frame.CachedShapes(), steady);
}

TEST_P(ShapePainterTest, FadingParticlesShareTheirDotTexture) {
    Render::ParticleSystem::Settings burst;
    burst.count = 40;
    burst.lifetime = 1.0f;
    burst.size = 0.5f;
    SceneObject& emitter = world.CreateObject("Burst");
    emitter.AddComponent<Render::ParticleSystem>(burst);
    std::size_t most = 0;
    // Half a second in all, half of the burst's lifetime, so the dots are caught while they fade.
    for (int step = 0; step < 30; ++step) {
        world.Step(Frame);
        ASSERT_TRUE(frame.Draw(world));
        most = std::max(most, frame.CachedShapes());
    }
    // The background's block and the dot: one texture, however many colours the dots fade through.
    EXPECT_LE(most, 2u);
}

// At 3000 and 2400 pixels these shapes need another way of drawing than a texture of their own
// size. The ellipse is added second and must lie over the circle; it fills rows 90 to 109, so row
// 80 shows the circle again.
TEST_P(ShapePainterTest, AShapeLargerThanAnyTextureIsStillDrawnWhole) {
    const Color green = Color::FromBytes(30, 200, 60);
    // A circle 3000 pixels across around the frame's centre covers all of it, corners included.
    AddSprite(world, SpriteShape::Circle, -1400, -1400, 3000, 3000, 0.0f, green);
    // A flat ellipse 2400 pixels wide and 20 high across the middle.
    AddSprite(world, SpriteShape::Circle, -1100, 90, 2400, 20, 0.0f, Color::FromBytes(230, 30, 30));
    ASSERT_TRUE(frame.Draw(world));
    const Testing::PixelCase cases[] = {
        {"top left corner", 0, 0, green},
        {"bottom right corner", 199, 199, green},
        {"middle of the flat ellipse", 100, 100, Color::FromBytes(230, 30, 30)},
        {"above the flat ellipse", 100, 80, green},
    };
    Testing::ExpectPixels(frame, cases, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(BothTintings, ShapePainterTest,
                         ::testing::Values(ShapeTinting::Baked, ShapeTinting::WhileCopying),
                         [](const ::testing::TestParamInfo<ShapeTinting>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // phrases from Describe, with their spaces, cannot be used here.
                             return info.param == ShapeTinting::Baked ? std::string("Baked")
                                                                      : std::string("TintedWhileCopying");
                         });

}  // namespace
}  // namespace Engine::Platform::Sdl
