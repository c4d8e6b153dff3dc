#pragma once

#include <SDL.h>

#include <vector>

#include "Engine/Core/Color.h"

namespace Engine::Platform::Sdl {

// Filled shapes as triangles, gathered up and drawn in one call. Each shape gets a one-pixel rim that
// fades from its colour to nothing, which smooths its edge on any renderer, software included.
// Positions and sizes are in output pixels.
class ShapeMesh {
public:
    void Clear();
    bool IsEmpty() const { return indices.empty(); }

    void AddRoundedRectangle(float centreX, float centreY, float width, float height, float radius, Color color);
    // The ellipse that fits the width and height; a circle when they are equal.
    void AddEllipse(float centreX, float centreY, float width, float height, Color color);

    // Blends everything added onto the renderer's target; the SDL result (0 on success).
    int Draw(SDL_Renderer* renderer) const;

private:
    // The outline is the `inner` and `outer` rings in step: full colour inside the inner ring, fading
    // to clear at the outer one.
    void AddOutlinedShape(float centreX, float centreY, SDL_Color color);
    static int SegmentsPerQuarter(float radius);

    std::vector<SDL_FPoint> inner;
    std::vector<SDL_FPoint> outer;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace Engine::Platform::Sdl
