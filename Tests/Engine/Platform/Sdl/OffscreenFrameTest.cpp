/*
 * Draws small worlds into an offscreen frame and compares single pixels with the colours the scene
 * should give there. A test builds its scene from sprites, labels, particles and a camera, calls
 * Draw, then reads the result with PixelAt, RgbaPixels or BeyondPicture. World positions turn into
 * pixels through the camera's scale, with y flipped, so the expected places can be worked out by
 * hand. The later tests cover letterbox bars, PNG output and the raw bytes.
 */
#include "Engine/Platform/Sdl/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/FramePixels.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace Engine::Platform::Sdl {
namespace {

using Render::Sprite;
using Render::SpriteShape;

constexpr Color Background = Color::FromBytes(20, 40, 80);
constexpr Color Red = Color::FromBytes(230, 30, 30);
constexpr Color Green = Color::FromBytes(30, 200, 60);
constexpr Color Yellow = Color::FromBytes(240, 220, 40);

using Testing::Describe;
using Testing::Near;

// A 200 x 200 frame showing 10 x 10 world units: 20 pixels a unit, the world's origin at (100, 100).
class OffscreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.SetBackground(Background);
        // A fatal failure here keeps the test body from running on a frame that cannot draw.
        ASSERT_TRUE(frame.IsReady());
    }

    // Sprites that share a sorting order are drawn in the order of these calls, so a later one
    // lies on top. The returned reference lets a test change the sprite between draws.
    Sprite& AddSprite(Vector3 position, SpriteShape shape, float width, float height, Color color) {
        SceneObject& object = world.CreateObject("Shape");
        object.SetPosition(position);
        return object.AddComponent<Sprite>(shape, width, height, color);
    }

    // 0.04 is about 10 steps out of 255 in a channel.
    void ExpectPixel(int x, int y, Color expected) { Testing::ExpectPixelNear(frame, x, y, expected, 0.04f); }

    World world;
    // Half the visible height is 5 units, which makes the 10 units on 200 pixels. The camera is
    // created in the world, so the world must be declared first.
    Render::Camera& camera = world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f);
    OffscreenFrame frame{200, 200};
};

TEST_F(OffscreenFrameTest, ShapesCoverTheirOutlinesAndNoMore) {
    // A circle 60 pixels across centred at (50, 50), a rounded square 60 pixels wide with corners of 18
    // pixels centred at (150, 50).
    AddSprite({-2.5f, 2.5f}, SpriteShape::Circle, 3.0f, 3.0f, Red);
    // Roundness is a fraction of the side: 0.3 x 60 pixels = 18.
    AddSprite({2.5f, 2.5f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Green).SetCornerRoundness(0.3f);
    ASSERT_TRUE(frame.Draw(world));

    // The circle's radius is 30: (74, 74) is 24 pixels off both ways, 33.9 from the centre, so
    // outside the circle but inside its box. The square's top left corner is rounded around (138,
    // 38) with radius 18: (128, 28) is 14.1 away and filled, (122, 22) is 22.6 away and cut off.
    const Testing::PixelCase cases[] = {
        {"circle centre", 50, 50, Red},
        {"just inside the circle's right edge", 77, 50, Red},
        {"just inside the circle's top edge", 50, 22, Red},
        {"the circle's box corner, outside the circle", 74, 74, Background},
        {"right of the circle", 84, 50, Background},
        {"rounded square centre", 150, 50, Green},
        {"just inside the square's left edge", 122, 50, Green},
        {"just inside the square's bottom edge", 150, 77, Green},
        {"the square's cut-off corner", 122, 22, Background},
        {"inside the square near a corner, past the rounding", 128, 28, Green},
        {"below the shapes", 100, 150, Background},
    };
    Testing::ExpectPixels(frame, cases, 0.04f);
}

TEST_F(OffscreenFrameTest, ABarFillsFromItsLeftEdge) {
    // 160 x 20 pixels from x = 20 to x = 180, centred on y = 150.
    Sprite& bar = AddSprite({0.0f, -2.5f}, SpriteShape::Bar, 8.0f, 1.0f, Yellow);
    bar.SetCornerRoundness(0.0f);
    struct Case {
        float fill;
        int lastFilledX;  // the filled part ends just right of this column
    };
    // The bar is 160 pixels long and starts at 20, so a quarter ends at 20 + 40 = 60. Checks stay
    // two pixels clear of that edge, where colours may be mixed.
    const Case cases[] = {{0.25f, 60}, {0.5f, 100}, {1.0f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        bar.SetFillAmount(c.fill);
        ASSERT_TRUE(frame.Draw(world));
        ExpectPixel(22, 150, Yellow);
        ExpectPixel(c.lastFilledX - 2, 150, Yellow);
        ExpectPixel(c.lastFilledX + 2, 150, Background);
        // The bar's top edge is at y = 140, so this pixel is just above it.
        ExpectPixel(40, 138, Background);
    }
    // Kept out of the table because the loop expects yellow at the left end, and an empty bar
    // shows nothing there.
    bar.SetFillAmount(0.0f);
    ASSERT_TRUE(frame.Draw(world));
    ExpectPixel(22, 150, Background);
}

TEST_F(OffscreenFrameTest, HigherSortingOrdersDrawOnTopAndTiesKeepCreationOrder) {
    Sprite& first = AddSprite({0.0f, 0.0f}, SpriteShape::RoundedRectangle, 2.0f, 2.0f, Red);
    Sprite& second = AddSprite({0.0f, 0.0f}, SpriteShape::RoundedRectangle, 2.0f, 2.0f, Green);
    struct Case {
        int firstOrder;
        int secondOrder;
        Color onTop;
    };
    // Equal orders leave the later sprite on top; the other rows cover both directions and
    // negative orders. The same two sprites are used throughout, so a changed order must take
    // effect at the next draw.
    const Case cases[] = {{0, 0, Green}, {1, 0, Red}, {-3, -2, Green}, {5, -5, Red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstOrder << " under or over " << c.secondOrder);
        first.SetSortingOrder(c.firstOrder);
        second.SetSortingOrder(c.secondOrder);
        ASSERT_TRUE(frame.Draw(world));
        ExpectPixel(100, 100, c.onTop);
    }
}

TEST_F(OffscreenFrameTest, ColoursBlendByTheirAlpha) {
    camera.SetBackground(Color::FromBytes(0, 0, 0));
    AddSprite({0.0f, 0.0f}, SpriteShape::RoundedRectangle, 2.0f, 2.0f, Color::White().WithAlpha(0.5f));
    ASSERT_TRUE(frame.Draw(world));
    // Half of white over black is 127.5, rounded to 128.
    ExpectPixel(100, 100, Color::FromBytes(128, 128, 128));
}

TEST_F(OffscreenFrameTest, OpacityThinsARendererOnTopOfItsColourAlpha) {
    camera.SetBackground(Color::FromBytes(0, 0, 0));
    Sprite& beam = AddSprite({0.0f, 0.0f}, SpriteShape::RoundedRectangle, 2.0f, 2.0f, Color::White());
    beam.SetOpacity(0.25f);
    ASSERT_TRUE(frame.Draw(world));
    // The colour's alpha is 1, so opacity alone decides: 0.25 x 255 is about 64.
    ExpectPixel(100, 100, Color::FromBytes(64, 64, 64));
}

TEST_F(OffscreenFrameTest, ShapesScaleWithTheirObjectInTheWorld) {
    SceneObject& parent = world.CreateObject("Parent");
    // The parent's scale reaches the child's sprite: 2 units wide x 2 = 4 units.
    parent.SetLocalScale({2.0f, 1.0f, 1.0f});
    SceneObject& child = world.CreateObject("Child", &parent);
    child.AddComponent<Sprite>(SpriteShape::RoundedRectangle, 2.0f, 2.0f, Red).SetCornerRoundness(0.0f);
    ASSERT_TRUE(frame.Draw(world));
    // Four units wide (80 pixels) and two high (40 pixels) around the centre.
    ExpectPixel(62, 100, Red);
    // The shape spans x 60 to 140 and y 80 to 120, so the pixels here lie two or three inside or
    // outside its edges.
    ExpectPixel(137, 100, Red);
    ExpectPixel(100, 83, Red);
    ExpectPixel(100, 77, Background);
    ExpectPixel(143, 100, Background);
}

TEST_F(OffscreenFrameTest, ParticlesAreDrawnAsDotsWhereTheyFly) {
    Render::ParticleSystem::Settings still;
    still.count = 3;
    // Without speed the particles stay at the burst's position, (-2, -2), which is pixel (60,
    // 140).
    still.minSpeed = 0.0f;
    still.maxSpeed = 0.0f;
    still.size = 1.0f;
    still.color = Yellow;
    SceneObject& burst = world.CreateObject("Burst");
    burst.SetPosition({-2.0f, -2.0f});
    burst.AddComponent<Render::ParticleSystem>(still);
    // The test does not step the world first, so the particles must exist as soon as the component
    // is added.
    ASSERT_TRUE(frame.Draw(world));
    ExpectPixel(60, 140, Yellow);
    // One unit is a dot 20 pixels across, and 12 pixels above its centre is past the radius of 10.
    ExpectPixel(60, 128, Background);
}

TEST_F(OffscreenFrameTest, TheFirstActiveCameraIsTheOneDrawn) {
    // The fixture's camera comes first but is switched off, so its background must not appear.
    camera.Object().SetActive(false);
    world.CreateObject("Second camera").AddComponent<Render::Camera>(5.0f).SetBackground(Green);
    AddSprite({0.0f, 0.0f}, SpriteShape::Circle, 1.0f, 1.0f, Red);
    ASSERT_TRUE(frame.Draw(world));
    ExpectPixel(10, 10, Green);
    ExpectPixel(100, 100, Red);
}

TEST_F(OffscreenFrameTest, TextLeavesInkOnlyAroundItsLabel) {
    // Without a font no text is drawn, and the ink count below could not be met.
    if (!frame.HasFont()) GTEST_SKIP() << "the DejaVu font is not installed";
    SceneObject& object = world.CreateObject("Label");
    object.SetPosition({0.0f, -2.5f});
    object.AddComponent<Render::TextLabel>("88", 1.5f, Color::White());
    ASSERT_TRUE(frame.Draw(world));
    // 30-pixel letters centred at (100, 150): the two digits are about 38 by 22 pixels.
    int ink = 0;
    int stray = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Faint traces close to the background are not counted as ink.
            if (Near(frame.PixelAt(x, y), Background, 0.1f)) continue;
            // The box is a little larger than the digits: 25 pixels to each side against about 19,
            // and 16 up and down against about 11.
            const bool inLabel = std::abs(x - 100) <= 25 && std::abs(y - 150) <= 16;
            (inLabel ? ink : stray)++;
        }
    }
    // A rough lower bound, so the count does not hang on the exact outlines of the glyphs.
    EXPECT_GT(ink, 150);
    EXPECT_EQ(stray, 0);
    ExpectPixel(100, 130, Background);
}

TEST_F(OffscreenFrameTest, TextTakesItsLabelsColourAndAlphaWithEitherTinting) {
    if (!frame.HasFont()) GTEST_SKIP() << "the DejaVu font is not installed";
    SceneObject& object = world.CreateObject("Label");
    auto& label = object.AddComponent<Render::TextLabel>("88", 2.0f, Red);
    // Green after red: the red picture must not be reused for the green label.
    const Color colours[] = {Red, Green, Red.WithAlpha(0.5f)};
    for (ShapeTinting tinting : {ShapeTinting::Baked, ShapeTinting::WhileCopying}) {
        // One frame object serves the three colours in turn, so pictures kept from an earlier draw
        // are put to the test.
        OffscreenFrame tinted(200, 200, FontLocator::FindDejaVu(), tinting);
        for (const Color color : colours) {
            SCOPED_TRACE(testing::Message() << (tinting == ShapeTinting::Baked ? "baked " : "tinted ")
                                            << Describe(color) << " alpha " << color.a);
            label.SetColor(color);
            ASSERT_TRUE(tinted.Draw(world));
            // Glyph edges mix with the background, so the search looks for the pixel furthest from
            // it and takes that as fully covered.
            Color strongest = Background;
            float mostInk = 0.0f;
            for (int y = 60; y < 140; ++y) {
                for (int x = 40; x < 160; ++x) {
                    const Color seen = tinted.PixelAt(x, y);
                    const float ink = std::fabs(seen.r - Background.r) + std::fabs(seen.g - Background.g);
                    if (ink > mostInk) {
                        mostInk = ink;
                        strongest = seen;
                    }
                }
            }
            // Where a glyph covers a pixel fully, the label's colour shows by its alpha.
            const Color full = Color::Lerp(Background, color, color.a);
            EXPECT_NEAR(strongest.r, full.r, 0.03f);
            EXPECT_NEAR(strongest.g, full.g, 0.03f);
            EXPECT_NEAR(strongest.b, full.b, 0.03f);
        }
    }
}

// Red channel, green channel and blue channel of every pixel; alpha is left out, as a window has none.
std::vector<std::uint8_t> Colours(const OffscreenFrame& picture) {
    std::vector<std::uint8_t> bytes = picture.RgbaPixels();
    std::vector<std::uint8_t> colours;
    // The end of the copied range is the alpha byte, which is therefore left behind. The loop
    // condition makes sure that a whole pixel remains.
    for (std::size_t at = 0; at + 3 < bytes.size(); at += 4) colours.insert(colours.end(), &bytes[at], &bytes[at + 3]);
    return colours;
}

TEST_F(OffscreenFrameTest, AWindowsPixelFormatShowsTheSamePictureWithEitherTinting) {
    // Equal shapes in different colours share a texture when tinted while copying, so each copy must
    // leave the texture's tint right for the next one, in this frame and the next.
    AddSprite({-2.0f, 2.0f, 0.0f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Red);
    AddSprite({2.0f, 2.0f, 0.0f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Green);
    AddSprite({-2.0f, -2.0f, 0.0f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Red.WithAlpha(0.5f));
    AddSprite({2.0f, -2.0f, 0.0f}, SpriteShape::Circle, 3.0f, 2.0f, Yellow);
    AddSprite({0.0f, 0.0f, 0.0f}, SpriteShape::Bar, 6.0f, 1.0f, Green.WithAlpha(0.7f)).SetFillAmount(0.6f);
    for (ShapeTinting tinting : {ShapeTinting::Baked, ShapeTinting::WhileCopying}) {
        SCOPED_TRACE(tinting == ShapeTinting::Baked ? "baked" : "tinted while copying");
        // The same scene goes into the frame's own pixel format and into the window's, with the
        // same tinting.
        OffscreenFrame own(200, 200, FontLocator::FindDejaVu(), tinting);
        OffscreenFrame window(200, 200, FontLocator::FindDejaVu(), tinting, OffscreenFrame::Pixels::Rgb888);
        // The second round draws with whatever textures and tints the first left behind.
        for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
            ASSERT_TRUE(own.Draw(world));
            ASSERT_TRUE(window.Draw(world));
            // Compared byte for byte, without a tolerance.
            EXPECT_TRUE(Colours(own) == Colours(window)) << "frame " << frameNumber;
        }
        // Two pictures that are wrong in the same way would still be equal, so two known colours
        // are checked as well.
        EXPECT_TRUE(Near(window.PixelAt(60, 60), Red));
        EXPECT_TRUE(Near(window.PixelAt(140, 60), Green));
    }
}

TEST_F(OffscreenFrameTest, OnlyASolidShapeHidesWhatIsUnderIt) {
    AddSprite({-2.5f, 0.0f, 0.0f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Red);
    // The cover is larger than the shape beneath. When solid, it hides that shape completely; the
    // half-transparent pair on the right must still show the red through it.
    AddSprite({-2.5f, 0.0f, 0.0f}, SpriteShape::RoundedRectangle, 4.0f, 4.0f, Green);
    AddSprite({2.5f, 0.0f, 0.0f}, SpriteShape::RoundedRectangle, 3.0f, 3.0f, Red);
    AddSprite({2.5f, 0.0f, 0.0f}, SpriteShape::RoundedRectangle, 4.0f, 4.0f, Green.WithAlpha(0.5f));
    ASSERT_TRUE(frame.Draw(world));
    ExpectPixel(50, 100, Green);
    // Half red and half green: the red channel is (230 + 30) / 2 = 130.
    ExpectPixel(150, 100, Color::Lerp(Red, Green, 0.5f));
}

TEST_F(OffscreenFrameTest, ALargeSolidShapeOnAnotherLeavesItsEdgesAsTheyWere) {
    // A board's frame and the face on it: the frame's middle is never seen, its rim and what shows
    // through the face's rounded corners are.
    AddSprite({}, SpriteShape::RoundedRectangle, 8.0f, 8.0f, Yellow).SetCornerRoundness(0.04f);
    // The frame spans pixels 20 to 180 and the face 24 to 176, which leaves a yellow rim 4 pixels
    // wide.
    AddSprite({}, SpriteShape::RoundedRectangle, 7.6f, 7.6f, Green).SetCornerRoundness(0.03f);
    ASSERT_TRUE(frame.Draw(world));
    ExpectPixel(100, 100, Green);
    ExpectPixel(21, 100, Yellow);
    ExpectPixel(100, 178, Yellow);
    // Where the face's corner covers part of a pixel, it is mixed with the frame, not with the background.
    const Color corner = frame.PixelAt(25, 25);
    // The red channel tells the cases apart: the face has 30, the frame 240 and the background 20.
    // A mix with the background would stay at or below 30 and fail here.
    EXPECT_GT(corner.r, Green.r + 0.1f) << Describe(corner);
    EXPECT_LT(corner.r, Yellow.r - 0.1f) << Describe(corner);
    EXPECT_GT(corner.g, Background.g + 0.3f) << Describe(corner);
}

// What lies beyond the picture is what its corner shows: the background, under the shapes that
// cover all of the picture and no others.
TEST_F(OffscreenFrameTest, BeyondThePictureIsWhatItsCornerShows) {
    struct Shape {
        float width;
        float height;
        float roundness;
        Color color;
    };
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        // True when the colour beyond the picture differs from the plain background, whether
        // through a shade or a solid cover.
        bool dimmed;
    };
    const Color shade = Color::FromBytes(0, 0, 0, 153);
    // The picture is 10 x 10 units. A height of 9 leaves half a unit bare at the top and at the
    // bottom. The 10.4 square is larger than the picture, but its corners are rounded by 0.3 x
    // 10.4 = 3.12 units, so the picture's own corners stay uncovered.
    const Case cases[] = {
        {"nothing over the picture", {}, false},
        {"a dimming shade larger than the picture", {{12.0f, 32.0f, 0.0f, shade}}, true},
        {"a tinted shade under a dark one", {{12.0f, 12.0f, 0.0f, Red.WithAlpha(0.4f)}, {11.0f, 11.0f, 0.0f, shade}}, true},
        {"a solid cover", {{10.0f, 10.0f, 0.0f, Green}}, true},
        {"a shade short of the top and bottom", {{12.0f, 9.0f, 0.0f, shade}}, false},
        {"a shade whose rounded corners fall inside", {{10.4f, 10.4f, 0.3f, shade}}, false},
        {"a small card in the middle", {{4.0f, 4.0f, 0.0f, Yellow}}, false},
    };
    for (const Case& c : cases) {
        // A world per case keeps shapes from piling up, while the fixture's frame is drawn into
        // again.
        World scene;
        scene.CreateObject("Camera").AddComponent<Render::Camera>(5.0f).SetBackground(Background);
        for (const Shape& shape : c.shapes) {
            scene.CreateObject("Shape")
                .AddComponent<Sprite>(SpriteShape::RoundedRectangle, shape.width, shape.height, shape.color)
                .SetCornerRoundness(shape.roundness);
        }
        ASSERT_TRUE(frame.Draw(scene)) << c.name;
        const Color beyond = frame.BeyondPicture();
        // The corner pixel is the measure: what BeyondPicture works out has to agree with what was
        // really drawn.
        const Color corner = frame.PixelAt(0, 0);
        // The software renderer drops a fraction of a byte at each blend; the graphics card rounds.
        EXPECT_TRUE(Near(beyond, corner, 3.0f / 255.0f)) << c.name << ": " << Describe(beyond) << " beyond, "
                                                          << Describe(corner) << " in the corner";
        // The comparison works both ways: a shade that covers the picture must change the colour,
        // and one that falls short must leave it at the background. The tolerance is tighter than
        // above.
        EXPECT_EQ(!Near(beyond, Background, 1.5f / 255.0f), c.dimmed) << c.name << ": " << Describe(beyond);
    }
}

TEST_F(OffscreenFrameTest, WithoutAFontTextIsSkippedAndThePackageIsNamed) {
    // Capturing starts before the frame is made, so the message is caught whether it comes while
    // building or while drawing.
    LogCapture log;
    OffscreenFrame noFont(200, 200, FontFiles{});
    world.CreateObject("Label").AddComponent<Render::TextLabel>("88", 2.0f, Color::White());
    // A missing font costs the text but does not make the drawing fail.
    EXPECT_TRUE(noFont.Draw(world));
    EXPECT_FALSE(noFont.HasFont());
    EXPECT_TRUE(log.Contains("fonts-dejavu-core"));
    // Samples the row through the label's middle, where letters would leave ink.
    for (int x = 70; x < 130; x += 2) ASSERT_TRUE(Near(noFont.PixelAt(x, 100), Background)) << "ink at x = " << x;
}

TEST(OffscreenFrameLetterboxTest, AWideFrameGetsDarkerBarsBesideTheViewport) {
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f);
    camera.SetBackground(Background);
    // A portrait picture in the middle half of a 400 x 200 frame, as the aspect fixer would set it.
    camera.SetViewport({0.25f, 0.0f, 0.5f, 1.0f});
    // Wider than the picture: whatever sticks out must not show on the bars.
    world.CreateObject("Wide").AddComponent<Sprite>(SpriteShape::RoundedRectangle, 30.0f, 1.0f, Red).SetCornerRoundness(0);
    // The viewport takes x 100 to 300 of the 400 pixels. At 20 pixels a unit the wide sprite would
    // be 600 pixels long, so it reaches past both sides.
    OffscreenFrame frame(400, 200);
    ASSERT_TRUE(frame.Draw(world));

    const Color bar = frame.PixelAt(20, 20);
    // The bars have the background's colour at half brightness: (10, 20, 40).
    EXPECT_TRUE(Near(bar, Color{Background.r * 0.5f, Background.g * 0.5f, Background.b * 0.5f})) << Describe(bar);
    EXPECT_TRUE(Near(frame.PixelAt(380, 180), bar));
    // These two pixels lie on the sprite's own row, y 90 to 110, where a missing clip would show
    // red.
    EXPECT_TRUE(Near(frame.PixelAt(50, 100), bar)) << "the wide sprite leaks onto the left bar";
    EXPECT_TRUE(Near(frame.PixelAt(350, 100), bar)) << "the wide sprite leaks onto the right bar";
    EXPECT_TRUE(Near(frame.PixelAt(110, 20), Background));
    // Just inside both ends of the viewport the sprite must still be there, so the clip does not
    // cut too much.
    EXPECT_TRUE(Near(frame.PixelAt(105, 100), Red));
    EXPECT_TRUE(Near(frame.PixelAt(295, 100), Red));
}

TEST(OffscreenFramePngTest, TheFrameIsWrittenAsAPng) {
    World world;
    world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f).SetBackground(Green);
    OffscreenFrame frame(64, 48);
    ASSERT_TRUE(frame.Draw(world));
    Testing::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "frame.png";
    ASSERT_TRUE(frame.SavePng(path));

    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    // The eight bytes that open a PNG file.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The size sits in the header chunk, big-endian, right after its name.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // Width fills bytes 16 to 19 and height 20 to 23. Both sizes are below 256, so the last byte
    // of each holds the whole value.
    EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 64u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 48u);
}

TEST(OffscreenFramePngTest, AnUnwritablePathIsReportedNotThrown) {
    World world;
    OffscreenFrame frame(8, 8);
    // This world has no camera, and drawing it still has to succeed.
    ASSERT_TRUE(frame.Draw(world));
    LogCapture log;
    EXPECT_FALSE(frame.SavePng("/nonexistent-folder/frame.png"));
    // The log must name the path, so a reader can tell which file failed.
    EXPECT_TRUE(log.Contains("/nonexistent-folder/frame.png"));
}

TEST(OffscreenFramePixelsTest, RgbaBytesMatchThePixelsRowByRow) {
    World world;
    world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f).SetBackground(Color::FromBytes(10, 20, 30));
    world.CreateObject("Dot").AddComponent<Sprite>(SpriteShape::RoundedRectangle, 2.0f, 2.0f, Red);
    // Width and height differ, so mixing up rows and columns would show.
    OffscreenFrame frame(30, 20);
    ASSERT_TRUE(frame.Draw(world));
    const std::vector<std::uint8_t> bytes = frame.RgbaPixels();
    ASSERT_EQ(bytes.size(), 30u * 20u * 4u);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{15, 10}, std::pair{29, 19}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        // Rows follow one another without padding, four bytes a pixel: (15, 10) starts at (10 x 30
        // + 15) x 4 = 1260.
        const std::size_t at = (static_cast<std::size_t>(y) * 30 + static_cast<std::size_t>(x)) * 4;
        const Color pixel = frame.PixelAt(x, y);
        EXPECT_EQ(bytes[at], std::lround(pixel.r * 255));
        EXPECT_EQ(bytes[at + 1], std::lround(pixel.g * 255));
        EXPECT_EQ(bytes[at + 2], std::lround(pixel.b * 255));
        // The frame comes out opaque.
        EXPECT_EQ(bytes[at + 3], 255);
    }
    // A fixed value from the background, whose three channels differ, shows that red comes first;
    // the loop alone only compares the two ways of reading with each other.
    EXPECT_EQ(bytes[0], 10);
    EXPECT_TRUE(Near(frame.PixelAt(15, 10), Red));
}

}  // namespace
}  // namespace Engine::Platform::Sdl
