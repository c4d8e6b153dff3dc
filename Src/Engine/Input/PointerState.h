#pragma once

#include "Engine/Core/Vector3.h"

namespace Engine::Input {

// The primary pointer (a finger or the left mouse button) as seen in the current frame.
// Positions are in screen pixels, origin at the top left.
struct PointerState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    float x = 0.0f;
    float y = 0.0f;
    // Mouse wheel steps turned since the last frame: positive away from the user (to scroll up).
    float wheel = 0.0f;

    Vector3 Position() const { return {x, y, 0.0f}; }
};

}  // namespace Engine::Input
