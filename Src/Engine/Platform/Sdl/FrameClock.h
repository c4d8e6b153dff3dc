#pragma once

namespace Engine::Platform::Sdl {

// The time the window's loop runs by, and its two ways of letting time pass: a plain sleep, and a
// wait that the next event ends early. The window keeps SDL's own (SdlFrameClock); a test hands in
// one that it moves by hand, so what the loop decides never depends on how busy the machine is.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds on a steady clock.
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
    // Returns when an event is queued, or after `seconds`; the event stays queued.
    virtual void WaitForEvent(double seconds) = 0;
};

}  // namespace Engine::Platform::Sdl
