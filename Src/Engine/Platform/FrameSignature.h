#pragma once

#include <cstdint>

namespace Engine {
class World;
}

namespace Engine::Platform {

// A fingerprint of everything a frame would draw: each active camera, sprite, text label and particle
// burst with its place, size, colour and content. Two frames with the same fingerprint look the same,
// so a platform that must not waste power (the browser) draws only when it changes.
class FrameSignature {
public:
    static std::uint64_t Of(const World& world);
};

}  // namespace Engine::Platform
