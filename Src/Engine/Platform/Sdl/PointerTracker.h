#pragma once

#include <cstdint>

#include "Engine/Input/PendingPointer.h"
#include "Engine/Input/PointerState.h"
#include "Engine/Platform/Sdl/SdlTypes.h"

namespace Engine::Platform::Sdl {

// Folds the mouse and touch events of one frame into the game's single pointer. Whichever of the left
// button or a finger goes down first owns the pointer until it comes up; a second finger, or the mouse
// during a touch, is ignored. Positions are in output pixels.
class PointerTracker {
public:
    // What an SDL event was to the pointer: not a pointer event (or one taken from its other device),
    // a mouse moving, or a contact (a left button going down or up, any finger event, a wheel turn).
    enum class EventKind { None, Hover, Contact };
    static constexpr float MostWheelSteps = 20.0f;

    // Takes one SDL event. Mouse positions are scaled by `mouseScaleX/Y` into output pixels; finger
    // positions come normalised and are scaled by the output's `width` and `height`. Touches also
    // arrive as made-up mouse events and clicks as made-up touches: each is taken once, from its real device.
    EventKind TakeEvent(const SDL_Event& event, float mouseScaleX, float mouseScaleY, float width, float height);

    void MousePressed(float x, float y);
    void MouseMoved(float x, float y);
    void MouseReleased(float x, float y);
    void FingerPressed(std::int64_t finger, float x, float y);
    void FingerMoved(std::int64_t finger, float x, float y);
    void FingerReleased(std::int64_t finger, float x, float y);
    // Wheel steps, positive away from the user; they add up until the next frame takes them.
    void WheelTurned(float steps);
    // Lets go of a held pointer, e.g. when the window loses focus and its release would never arrive.
    void Cancel();

    // The pointer for the frame about to run. A press and a release are each one frame's edge; both
    // can land in the same frame when they came between two frames.
    Input::PointerState TakeFrame();

private:
    enum class Owner { None, Mouse, Finger };

    void Press(Owner newOwner, float x, float y);
    void Release(float x, float y);

    Owner owner = Owner::None;
    std::int64_t fingerId = 0;
    Input::PendingPointer pending;
};

}  // namespace Engine::Platform::Sdl
