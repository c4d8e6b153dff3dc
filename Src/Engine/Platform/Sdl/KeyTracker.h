#pragma once

#include <optional>

#include "Engine/Input/KeyboardState.h"

namespace Engine::Platform::Sdl {

// Gathers the key presses of one frame. Scancodes name a key by its place on the keyboard, so A and D
// sit beside each other on every layout.
class KeyTracker {
public:
    // `scancode` is an SDL_Scancode; keys the game does not use are ignored.
    void KeyDown(int scancode, bool repeat);
    Input::KeyboardState TakeFrame();

    static std::optional<Input::Key> FromScancode(int scancode);

private:
    Input::KeyboardState frame;
};

}  // namespace Engine::Platform::Sdl
