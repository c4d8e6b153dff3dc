#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "Engine/Core/Color.h"
#include "Engine/Platform/Sdl/ShapeCache.h"
#include "Engine/Platform/Sdl/ShapeCover.h"
#include "Engine/Platform/Sdl/ShapeTinting.h"

namespace Engine::Platform::Sdl {

// Fills shapes from cached anti-aliased textures. A rounded rectangle is cut in nine: its four
// corners come from one small texture of a rounded square and the rest is plain rectangles, so a
// panel costs no bigger texture than a tile. A shape's box is snapped to whole pixels, which keeps its
// straight edges crisp. Positions and sizes are in output pixels.
//
// SDL's software renderer copies a texture several times faster when it need not tint it, and fills
// rectangles far slower than it copies them. There each colour gets textures of its own and plain
// rectangles are copied from a block of their colour; other renderers tint and fill for free, so they
// share white textures and fill directly.
class ShapePainter {
public:
    // `targetFormat` is the pixel format of the picture drawn on.
    ShapePainter(SDL_Renderer* renderer, ShapeTinting tinting, std::uint32_t targetFormat = SDL_PIXELFORMAT_ARGB8888);

    // A rounded rectangle as it will be drawn: its pixels, its colour, and whether it fills every pixel
    // of its middle and edges with one opaque colour (then it can hide what is under it).
    struct Placed {
        PixelShape shape;
        ShapeKey::Tint tint;
        bool drawn = false;
        bool solid = false;
        int corner = 0;  // the side of its corner pieces, 0 when it has none
        // The parts it paints over completely, as the plain pieces between its corners; empty unless solid.
        SDL_Rect cross[2] = {};
    };
    Placed Place(float centreX, float centreY, float width, float height, float radius, Color color) const;

    // Each returns the SDL result: 0 on success, negative when part of the shape was not drawn.
    int FillRoundedRectangle(float centreX, float centreY, float width, float height, float radius, Color color);
    // The same, but its plain pieces leave out `holes`: parts that a solid shape drawn later paints over
    // anyway.
    int FillRoundedRectangle(const Placed& placed, const SDL_Rect* holes, int holeCount);
    // The ellipse that fits the width and height; a circle when they are equal.
    int FillEllipse(float centreX, float centreY, float width, float height, Color color);
    // A rectangle on whole pixels, such as the background.
    int FillRectangle(const SDL_Rect& area, Color color);
    // A particle's dot. Particles fade every frame, so their dots are always white textures tinted as
    // they are copied: a texture per colour would be made and dropped again every frame.
    int FillDot(float centreX, float centreY, float diameter, Color color);

    // Lets go of shapes that have not been drawn for a while.
    void EndFrame() { cache.EndFrame(); }
    std::size_t CachedShapes() const { return cache.Count(); }
    bool BakesColours() const { return bakesColours; }

private:
    using Tint = ShapeKey::Tint;

    int FillNineSlices(const SDL_Rect& box, int radiusQuarters, int corner, Tint color, const SDL_Rect* holes,
                       int holeCount);
    int FillAround(const SDL_Rect& piece, Tint color, const SDL_Rect* holes, int holeCount);
    int CopyWhole(ShapeKind kind, const SDL_Rect& box, int radiusQuarters, Tint color, bool bake);
    int Copy(const ShapeKey& key, Tint tint, bool blend, const SDL_Rect* source, const SDL_Rect& target);
    int Fill(const SDL_Rect& area, Tint color);
    int FillFromBlocks(const SDL_Rect& area, Tint color);
    // What can show of the output: the clip rectangle when there is one.
    SDL_Rect Visible() const;

    SDL_Renderer* renderer;
    ShapeCache cache;
    bool bakesColours = false;
};

}  // namespace Engine::Platform::Sdl
