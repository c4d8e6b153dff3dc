/*
 * Drives on-screen buttons through a simulated screen and reads the results from click counters.
 * Taps and keys go into the headless platform, which does nothing with them until RunFrames steps
 * the world, so each check follows at least one frame. The fixture stacks a small button over a
 * larger one, with a box collider around both, so a press at the centre has several candidates.
 * The key test adds a probe component that shows whether a key handled by a button still reaches
 * the components in the same frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"

namespace {

using Engine::Render::Button;

// Notes whether a key still reads as pressed when the components' turn comes.
class KeyProbe : public Engine::Component {
public:
    // The flag is held by reference, so it must outlive the component.
    KeyProbe(Engine::Input::Key watched, bool& seen) : key(watched), seen(seen) {}

protected:
    // The flag is or-ed, so one sighting sticks even if later frames no longer see the key.
    void Update() override { seen = seen || GetWorld().Keys().WasPressed(key); }

private:
    Engine::Input::Key key;
    bool& seen;
};

// A 540 x 840 screen showing 14 units of height: 60 pixels per unit, the centre at (270, 420).
class ButtonInputTest : public ::testing::Test {
protected:
    Engine::World world;
    // Declared after the world because it is built from it; members are destroyed in reverse
    // order, so the platform goes first, while the world still exists.
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    int clicks = 0;
    int lowerClicks = 0;

    void SetUp() override {
        world.CreateObject("camera").AddComponent<Engine::Render::Camera>(7.0f);
        Engine::SceneObject& object = world.CreateObject("play");
        object.SetPosition({0.0f, 0.0f});
        // 2 x 1 units is 120 x 60 pixels: x from 210 to 330 and y from 390 to 450.
        button = &object.AddComponent<Button>(2.0f, 1.0f, [this] { ++clicks; });
        button->SortingOrder = 5;
        Engine::SceneObject& below = world.CreateObject("below");
        // Covers 150 to 390 by 300 to 540 pixels, so a press on the small button is over this one
        // too, and sorting order has to settle which one gets it.
        below.AddComponent<Button>(4.0f, 4.0f, [this] { ++lowerClicks; });
        board = &world.CreateObject("board").AddComponent<Engine::Physics::BoxCollider>(9.0f, 9.0f);
    }

    // Coordinates are screen pixels with y growing downwards. Press and release get a frame each,
    // so the button meets them as two separate events and the pointer can move in between.
    void Tap(float pressX, float pressY, float releaseX, float releaseY) {
        platform.Press(pressX, pressY);
        platform.RunFrames(1);
        platform.MoveTo(releaseX, releaseY);
        platform.Release();
        platform.RunFrames(1);
    }

    Button* button = nullptr;
    Engine::Physics::BoxCollider* board = nullptr;
};

TEST_F(ButtonInputTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* what;
        float pressX, pressY, releaseX, releaseY;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", 270, 420, 280, 425, true, 1},
        {"released outside", 270, 420, 270, 700, true, 0},
        {"pressed outside, released on it", 270, 700, 270, 420, true, 0},
        {"not interactable", 270, 420, 270, 420, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the counter starts from zero for each.
        clicks = 0;
        button->Interactable = c.interactable;
        Tap(c.pressX, c.pressY, c.releaseX, c.releaseY);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonInputTest, TheTopmostButtonTakesThePressAndTheBoardIgnoresIt) {
    platform.Press(270, 420);
    platform.RunFrames(1);
    EXPECT_TRUE(world.PointerOnButton());
    platform.Release();
    platform.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // The pointer flag is checked a full frame after the release, which leaves open what it reads
    // during the release frame itself.
    platform.RunFrames(1);
    EXPECT_FALSE(world.PointerOnButton());

    platform.Press(270, 800);  // below both buttons, on the board
    platform.RunFrames(1);
    EXPECT_FALSE(world.PointerOnButton());
}

TEST_F(ButtonInputTest, OverlapPointFindsActiveCollidersOnly) {
    // The board reaches 4.5 units from the origin: (4, -4) is inside it and clear of both buttons,
    // while x = 4.6 is just past its edge.
    EXPECT_EQ(Engine::Physics::OverlapPoint({4.0f, -4.0f}), board);
    EXPECT_EQ(Engine::Physics::OverlapPoint({4.6f, 0.0f}), nullptr);
    board->Object().SetActive(false);
    EXPECT_EQ(Engine::Physics::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(ButtonInputTest, AHeldButtonLooksPressedWhileThePointerStaysOnIt) {
    const Engine::Color face = Engine::Color::FromBytes(200, 100, 50, 128);
    auto& sprite = button->Object().AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::Circle, 1.0f,
                                                                         1.0f, face);
    platform.Press(270, 420);
    platform.RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->Object().LocalScale().x, Button::PressedScale);
    // The shade is written into the sprite's own colour, so the button has to keep the original to
    // give it back on release.
    EXPECT_FLOAT_EQ(sprite.GetColor().r, face.r * Button::PressedShade);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, face.a) << "darker, not more see-through";

    platform.MoveTo(270, 700);  // dragged off: the look lets go, the press still belongs to the button
    platform.RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    platform.MoveTo(270, 420);
    platform.RunFrames(1);
    EXPECT_TRUE(button->IsPressed());

    platform.Release();
    platform.RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->Object().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(sprite.GetColor().r, face.r);
    // Leaving the button and coming back before the release still counts as one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInputTest, EnterAndEscapePressTheTopmostMainAndCancelButtonsAndAreConsumed) {
    int cancels = 0;
    int lowerCancels = 0;
    button->IsMain = true;
    Button& cancel = world.CreateObject("cancel").AddComponent<Button>(1.0f, 1.0f, [&] { ++cancels; });
    cancel.IsCancel = true;
    cancel.SortingOrder = 5;
    Button& lowerCancel = world.CreateObject("lower cancel").AddComponent<Button>(1.0f, 1.0f, [&] { ++lowerCancels; });
    lowerCancel.IsCancel = true;

    // The counts are running totals, and what a step arranges stays for the later ones: the
    // disabled cancel button stays disabled and the cover stays in place. The order of the steps
    // therefore matters.
    struct Step {
        const char* what;
        std::function<void()> arrange;
        Engine::Input::Key key;
        int clicks, cancels, lowerCancels;
        bool leftForOthers;  // the key still reads as pressed for the components
    };
    const Step steps[] = {
        {"Enter", [] {}, Engine::Input::Key::Enter, 1, 0, 0, false},
        {"Escape", [] {}, Engine::Input::Key::Escape, 1, 1, 0, false},
        {"Back", [] {}, Engine::Input::Key::Back, 1, 2, 0, false},
        {"the top cancel is not interactable", [&] { cancel.Interactable = false; }, Engine::Input::Key::Escape, 1,
         2, 1, false},
        {"a cover over both", [&] {
             // 9 x 14 units fill the 540 x 840 screen. At order 100 the cover lies above the
             // buttons that answer to keys, so none of them reacts and the key is left for the
             // components.
             Button& cover = world.CreateObject("cover").AddComponent<Button>(9.0f, 14.0f);
             cover.BlocksKeysBelow = true;
             cover.SortingOrder = 100;
         },
         Engine::Input::Key::Escape, 1, 2, 1, true},
        {"no main button above the cover", [] {}, Engine::Input::Key::Enter, 1, 2, 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.arrange();
        bool seen = false;
        const Engine::Input::Key key = step.key;
        // Added before the tap, so the probe takes part in the frame that handles the key.
        auto& probe = world.CreateObject("probe").AddComponent<KeyProbe>(key, seen);
        platform.TapKey(step.key);
        platform.RunFrames(1);
        EXPECT_EQ(clicks, step.clicks);
        EXPECT_EQ(cancels, step.cancels);
        EXPECT_EQ(lowerCancels, step.lowerCancels);
        EXPECT_EQ(seen, step.leftForOthers);
        // The probe refers to a flag that ends with this pass of the loop, so it is destroyed here
        // and a frame runs while the flag still exists.
        world.Destroy(probe.Object());
        platform.RunFrames(1);
    }
}

}  // namespace
