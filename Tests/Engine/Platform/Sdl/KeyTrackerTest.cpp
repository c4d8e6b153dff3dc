/*
 * Checks how scancodes become the game's keys and how presses are gathered into one keyboard state
 * per frame. KeyDown collects between frames; TakeFrame hands the collection over and starts a new
 * one.
 */
#include "Engine/Platform/Sdl/KeyTracker.h"

#include <gtest/gtest.h>

namespace Engine::Platform::Sdl {
namespace {

using Input::Key;

// SDL's scancodes are the keyboard's USB usage codes (the tests do not include SDL).
constexpr int Left = 80, Right = 79, Up = 82, A = 4, D = 7, Q = 20, Space = 44, Return = 40, PadEnter = 88,
              Escape = 41, F1 = 58, PhoneBack = 270, PageUp = 75, PageDown = 78;

TEST(KeyTrackerTest, TheGamesKeysAreNamedByTheirPlaceAndOthersAreIgnored) {
    struct Case {
        int scancode;
        // Empty for a key the game has no use for.
        std::optional<Key> key;
    };
    // Return and the keypad's Enter both give Enter, so the game need not tell them apart.
    const Case cases[] = {
        {Left, Key::Left},     {Right, Key::Right},       {Up, Key::Up},         {A, Key::A},
        {D, Key::D},           {Space, Key::Space},       {Return, Key::Enter},  {PadEnter, Key::Enter},
        {Escape, Key::Escape}, {PhoneBack, Key::Back},    {Q, std::nullopt},     {F1, std::nullopt},
        {PageUp, Key::PageUp}, {PageDown, Key::PageDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scancode);
        EXPECT_EQ(KeyTracker::FromScancode(c.scancode), c.key);
    }
}

TEST(KeyTrackerTest, AFramesPressesAreTakenOnceAndARepeatIsNoFreshPress) {
    KeyTracker keys;
    keys.KeyDown(Space, false);
    // The second argument marks a repeat from a key held down. It counts for WasPressedOrRepeated
    // but not for WasPressed.
    keys.KeyDown(Left, true);
    const Input::KeyboardState frame = keys.TakeFrame();
    EXPECT_TRUE(frame.WasPressed(Key::Space));
    EXPECT_FALSE(frame.WasPressed(Key::Left));
    EXPECT_TRUE(frame.WasPressedOrRepeated(Key::Left));
    EXPECT_FALSE(keys.TakeFrame().Any()) << "the next frame starts empty";
}

}  // namespace
}  // namespace Engine::Platform::Sdl
