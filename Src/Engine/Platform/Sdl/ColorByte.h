#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Platform::Sdl {

// A colour channel from 0 to 1 as the byte SDL draws with, rounded and clamped.
inline std::uint8_t ColorByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace Engine::Platform::Sdl
