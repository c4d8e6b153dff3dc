#pragma once

#include "Engine/Input/PointerState.h"

namespace Engine::Input {

// What the pointer did between two frames, gathered as its events come in and handed to the next
// frame at once. A press and a release are each one frame's edge; both can land in the same frame
// when they came between two frames, and the pointer then still counts as held for that frame.
class PendingPointer {
public:
    void MoveTo(float x, float y) {
        pointerX = x;
        pointerY = y;
    }
    void Press() { pressed = true; }
    void Release() { released = true; }
    // Wheel steps add up until the frame takes them.
    void Turn(float steps) { wheel += steps; }
    void LimitWheel(float most);

    float X() const { return pointerX; }
    float Y() const { return pointerY; }

    // The frame's pointer, `held` saying whether it is down now; what was gathered is then cleared.
    PointerState TakeFrame(bool held);

private:
    bool pressed = false;
    bool released = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    float wheel = 0.0f;
};

}  // namespace Engine::Input
