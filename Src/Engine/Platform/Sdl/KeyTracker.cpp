/*
 * Translates SDL scancodes into the game's keys and gathers presses and repeats in one keyboard
 * state. KeyDown adds to that state until TakeFrame hands it over and starts an empty one.
 */
#include "Engine/Platform/Sdl/KeyTracker.h"

#include <SDL.h>

namespace Engine::Platform::Sdl {

using Input::Key;

std::optional<Key> KeyTracker::FromScancode(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // Both Enter keys give the same game key, so callers cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        default: return std::nullopt;
    }
}

void KeyTracker::KeyDown(int scancode, bool repeat) {
    const std::optional<Key> key = FromScancode(scancode);
    if (!key) return;
    if (repeat) {
        frame.Repeat(*key);
    } else {
        frame.Press(*key);
    }
}

Input::KeyboardState KeyTracker::TakeFrame() {
    Input::KeyboardState taken = frame;
    // Resetting after the copy keeps a press from being reported again in the next frame.
    frame = {};
    return taken;
}

}  // namespace Engine::Platform::Sdl
