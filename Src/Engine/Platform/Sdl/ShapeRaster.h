#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Platform/Sdl/ShapeKey.h"

namespace Engine::Platform::Sdl {

// Turns a shape into pixels. A pixel's coverage follows the distance from its centre to the outline:
// full a half pixel inside, nothing a half pixel outside, so curved edges come out smooth while the
// straight edges of a box on whole pixels stay crisp.
class ShapeRaster {
public:
    // How much of the pixel at (column, row) of the key's box the shape covers, from 0 to 1.
    static float Coverage(const ShapeKey& key, int column, int row);
    // The whole box, row by row from the top, as 0xAARRGGBB words (SDL's ARGB8888) in the key's tint
    // with the coverage taken into its alpha.
    static std::vector<std::uint32_t> ArgbPixels(const ShapeKey& key);
};

}  // namespace Engine::Platform::Sdl
