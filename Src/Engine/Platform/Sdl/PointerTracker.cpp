/*
 * Turns SDL mouse, touch and wheel events into one pointer state per frame. One contact at a time
 * owns the pointer, either the left mouse button or the first finger down, and presses from others
 * are ignored until it is released or cancelled. TakeEvent scales the positions and passes them to
 * the mouse, finger and wheel methods, which gather changes in `pending` until TakeFrame collects
 * them.
 */
#include "Engine/Platform/Sdl/PointerTracker.h"


#include <SDL.h>

namespace Engine::Platform::Sdl {

PointerTracker::EventKind PointerTracker::TakeEvent(const SDL_Event& event, float mouseScaleX, float mouseScaleY,
                                                    float width, float height) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event under this id. Dropping those keeps one
            // tap from counting twice, since the finger events below already carry it.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return EventKind::None;
            const float x = static_cast<float>(event.button.x) * mouseScaleX;
            const float y = static_cast<float>(event.button.y) * mouseScaleY;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                MousePressed(x, y);
            } else {
                MouseReleased(x, y);
            }
            return EventKind::Contact;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return EventKind::None;
            MouseMoved(static_cast<float>(event.motion.x) * mouseScaleX, static_cast<float>(event.motion.y) * mouseScaleY);
            return EventKind::Hover;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes up from the mouse are dropped because the mouse
            // events are handled above.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return EventKind::None;
            // SDL gives finger positions as fractions of the window, so 0.5 with a width of 800
            // becomes 400. Mouse positions come in window units and take the scale factors
            // instead.
            const float x = event.tfinger.x * width;
            const float y = event.tfinger.y * height;
            if (event.type == SDL_FINGERDOWN) FingerPressed(event.tfinger.fingerId, x, y);
            if (event.type == SDL_FINGERMOTION) FingerMoved(event.tfinger.fingerId, x, y);
            if (event.type == SDL_FINGERUP) FingerReleased(event.tfinger.fingerId, x, y);
            // The kind is returned even when the tracker ignored the finger, such as a second one
            // touching while the first is held.
            return EventKind::Contact;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return EventKind::None;
            const float steps = static_cast<float>(event.wheel.y);
            // A flipped wheel reports its steps with the opposite sign, so negating them gives the
            // same direction as a normal one.
            WheelTurned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            return EventKind::Contact;
        }
        default: return EventKind::None;
    }
}

void PointerTracker::MousePressed(float x, float y) {
    if (owner == Owner::None) Press(Owner::Mouse, x, y);
}

void PointerTracker::MouseMoved(float x, float y) {
    // A hovering mouse still moves the pointer; during a touch it keeps out of the way.
    if (owner != Owner::Finger) pending.MoveTo(x, y);
}

void PointerTracker::MouseReleased(float x, float y) {
    if (owner == Owner::Mouse) Release(x, y);
}

void PointerTracker::FingerPressed(std::int64_t finger, float x, float y) {
    if (owner != Owner::None) return;
    // The id is remembered so that only this finger's moves and its lifting count; other fingers
    // fail the comparison in FingerMoved and FingerReleased.
    fingerId = finger;
    Press(Owner::Finger, x, y);
}

void PointerTracker::FingerMoved(std::int64_t finger, float x, float y) {
    if (owner == Owner::Finger && finger == fingerId) pending.MoveTo(x, y);
}

void PointerTracker::FingerReleased(std::int64_t finger, float x, float y) {
    if (owner == Owner::Finger && finger == fingerId) Release(x, y);
}

void PointerTracker::Cancel() {
    // With no event to take a position from, the contact ends where the pointer last was. Nothing
    // happens when nothing is held.
    if (owner != Owner::None) Release(pending.X(), pending.Y());
}

void PointerTracker::WheelTurned(float steps) {
    // A runaway device cannot scroll further in one frame than a page or two.
    pending.Turn(steps);
    pending.LimitWheel(MostWheelSteps);
}

// Whether a contact is still held is passed along, because ownership lasts across frames while it
// is kept here and not in `pending`.
Input::PointerState PointerTracker::TakeFrame() { return pending.TakeFrame(owner != Owner::None); }

void PointerTracker::Press(Owner newOwner, float x, float y) {
    owner = newOwner;
    pending.Press();
    pending.MoveTo(x, y);
}

void PointerTracker::Release(float x, float y) {
    // Clearing the owner lets the next press, from mouse or finger, take the pointer.
    owner = Owner::None;
    pending.Release();
    pending.MoveTo(x, y);
}

}  // namespace Engine::Platform::Sdl
