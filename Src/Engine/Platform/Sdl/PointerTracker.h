#pragma once

#include <cstdint>

#include "Engine/Input/PointerState.h"

namespace Engine::Platform::Sdl {

// Folds the mouse and touch events of one frame into the game's single pointer. Whichever of the left
// button or a finger goes down first owns the pointer until it comes up; a second finger, or the mouse
// during a touch, is ignored. Positions are in output pixels.
class PointerTracker {
public:
    void MousePressed(float x, float y);
    void MouseMoved(float x, float y);
    void MouseReleased(float x, float y);
    void FingerPressed(std::int64_t finger, float x, float y);
    void FingerMoved(std::int64_t finger, float x, float y);
    void FingerReleased(std::int64_t finger, float x, float y);
    // Lets go of a held pointer, e.g. when the window loses focus and its release would never arrive.
    void Cancel();

    // The pointer for the frame about to run. A press and a release are each one frame's edge; both
    // can land in the same frame when they came between two frames.
    Input::PointerState TakeFrame();

private:
    enum class Owner { None, Mouse, Finger };

    void Press(Owner newOwner, float x, float y);
    void Release(float x, float y);
    void MoveTo(float x, float y);

    Owner owner = Owner::None;
    std::int64_t fingerId = 0;
    bool pressPending = false;
    bool releasePending = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
};

}  // namespace Engine::Platform::Sdl
