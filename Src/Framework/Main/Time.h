#pragma once

namespace Src::Framework::Main {

// The frame time as the update loop stored it last. Code that moves things every frame reads it, so a
// scene without an update loop keeps it as it was and nothing moves by it.
class Time {
public:
    Time() = delete;

    // Seconds; 0 until an update loop has run its first frame.
    static inline float DeltaTime = 0.0f;
};

}  // namespace Src::Framework::Main
