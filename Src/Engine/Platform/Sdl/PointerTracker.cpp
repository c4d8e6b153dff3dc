#include "Engine/Platform/Sdl/PointerTracker.h"

namespace Engine::Platform::Sdl {

void PointerTracker::MousePressed(float x, float y) {
    if (owner == Owner::None) Press(Owner::Mouse, x, y);
}

void PointerTracker::MouseMoved(float x, float y) {
    // A hovering mouse still moves the pointer; during a touch it keeps out of the way.
    if (owner != Owner::Finger) MoveTo(x, y);
}

void PointerTracker::MouseReleased(float x, float y) {
    if (owner == Owner::Mouse) Release(x, y);
}

void PointerTracker::FingerPressed(std::int64_t finger, float x, float y) {
    if (owner != Owner::None) return;
    fingerId = finger;
    Press(Owner::Finger, x, y);
}

void PointerTracker::FingerMoved(std::int64_t finger, float x, float y) {
    if (owner == Owner::Finger && finger == fingerId) MoveTo(x, y);
}

void PointerTracker::FingerReleased(std::int64_t finger, float x, float y) {
    if (owner == Owner::Finger && finger == fingerId) Release(x, y);
}

void PointerTracker::Cancel() {
    if (owner != Owner::None) Release(pointerX, pointerY);
}

Input::PointerState PointerTracker::TakeFrame() {
    Input::PointerState state;
    state.pressedThisFrame = pressPending;
    state.releasedThisFrame = releasePending;
    state.held = owner != Owner::None || pressPending;
    state.x = pointerX;
    state.y = pointerY;
    pressPending = false;
    releasePending = false;
    return state;
}

void PointerTracker::Press(Owner newOwner, float x, float y) {
    owner = newOwner;
    pressPending = true;
    MoveTo(x, y);
}

void PointerTracker::Release(float x, float y) {
    owner = Owner::None;
    releasePending = true;
    MoveTo(x, y);
}

void PointerTracker::MoveTo(float x, float y) {
    pointerX = x;
    pointerY = y;
}

}  // namespace Engine::Platform::Sdl
