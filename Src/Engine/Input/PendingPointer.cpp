/*
 * Hands the gathered pointer input to a frame, clearing the edges and the wheel but keeping the
 * position for the next one.
 */
#include "Engine/Input/PendingPointer.h"

#include <algorithm>

namespace Engine::Input {

// `most` must not be negative, or the clamp bounds cross.
void PendingPointer::LimitWheel(float most) { wheel = std::clamp(wheel, -most, most); }

PointerState PendingPointer::TakeFrame(bool held) {
    PointerState state;
    state.pressedThisFrame = pressed;
    state.releasedThisFrame = released;
    state.held = held || pressed;
    state.x = pointerX;
    state.y = pointerY;
    state.wheel = wheel;
    pressed = false;
    released = false;
    wheel = 0.0f;
    return state;
}

}  // namespace Engine::Input
