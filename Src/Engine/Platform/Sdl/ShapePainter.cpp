#include "Engine/Platform/Sdl/ShapePainter.h"

#include "Engine/Platform/Sdl/ColorByte.h"

#include <algorithm>
#include <cmath>

namespace Engine::Platform::Sdl {

namespace {

using Tint = ShapeKey::Tint;

// Wider or taller shapes are rendered smaller and stretched, so one odd sprite cannot fill memory.
constexpr int LargestTexture = 1024;
// Far beyond any screen, and small enough that no sum of pixel positions can overflow an int.
constexpr float FarthestPixel = 1 << 22;
constexpr Tint White = {255, 255, 255, 255};
// Plain rectangles on the software renderer are copied from blocks of their colour this tall. A
// block is one pixel wider than that: with rows that are not a multiple of 16 bytes, SDL copies them
// with ordinary stores rather than streaming ones, which are several times slower on short rows.
constexpr int BlockSide = 64;
constexpr int BlockWidth = BlockSide + 1;


// Shapes narrower than a pixel cover only part of it: they fade instead of vanishing or popping.
Tint Coverage(Color color, float width, float height) {
    const float covered = std::min(width, 1.0f) * std::min(height, 1.0f);
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a * covered)};
}

// The whole pixels the shape stands on: its size rounded, at least one pixel, around its centre.
SDL_Rect Snap(float centreX, float centreY, float width, float height) {
    const float wide = std::max(1.0f, std::round(std::min(width, FarthestPixel)));
    const float high = std::max(1.0f, std::round(std::min(height, FarthestPixel)));
    const float left = std::floor(std::clamp(centreX, -FarthestPixel, FarthestPixel) - wide * 0.5f + 0.5f);
    const float top = std::floor(std::clamp(centreY, -FarthestPixel, FarthestPixel) - high * 0.5f + 0.5f);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(wide), static_cast<int>(high)};
}

bool BakesColours(SDL_Renderer* renderer, ShapeTinting tinting) {
    if (tinting != ShapeTinting::Automatic) return tinting == ShapeTinting::Baked;
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

ShapePainter::ShapePainter(SDL_Renderer* target, ShapeTinting tinting, std::uint32_t targetFormat)
    : renderer(target), cache(target, targetFormat), bakesColours(Sdl::BakesColours(target, tinting)) {}

ShapePainter::Placed ShapePainter::Place(float centreX, float centreY, float width, float height, float radius,
                                         Color color) const {
    Placed placed;
    if (width <= 0.0f || height <= 0.0f || color.a <= 0.0f) return placed;
    placed.tint = Coverage(color, width, height);
    if (placed.tint.a == 0) return placed;
    const SDL_Rect box = Snap(centreX, centreY, width, height);
    const float round = std::clamp(radius, 0.0f, static_cast<float>(std::min(box.w, box.h)) * 0.5f);
    placed.shape = {box.x, box.y, box.w, box.h, static_cast<int>(std::lround(round * 4.0f))};
    placed.drawn = true;
    // The corner pieces are whole pixels that take in the arc.
    placed.corner = (placed.shape.radiusQuarters + 3) / 4;
    const bool sliced = placed.corner == 0 || 2 * placed.corner <= std::min({box.w, box.h, LargestTexture});
    placed.solid = sliced && placed.tint.a == 255;
    if (placed.solid) {
        const int c = placed.corner;
        placed.cross[0] = {box.x, box.y + c, box.w, box.h - 2 * c};
        placed.cross[1] = {box.x + c, box.y, box.w - 2 * c, box.h};
    }
    return placed;
}

int ShapePainter::FillRoundedRectangle(float centreX, float centreY, float width, float height, float radius,
                                       Color color) {
    return FillRoundedRectangle(Place(centreX, centreY, width, height, radius, color), nullptr, 0);
}

int ShapePainter::FillRoundedRectangle(const Placed& placed, const SDL_Rect* holes, int holeCount) {
    if (!placed.drawn) return 0;
    const SDL_Rect box = {placed.shape.x, placed.shape.y, placed.shape.width, placed.shape.height};
    if (placed.corner == 0) return FillAround(box, placed.tint, holes, holeCount);
    if (2 * placed.corner <= std::min({box.w, box.h, LargestTexture})) {
        return FillNineSlices(box, placed.shape.radiusQuarters, placed.corner, placed.tint, holes, holeCount);
    }
    // An odd-sized pill has no room for two whole corner pieces side by side.
    return CopyWhole(ShapeKind::RoundedRectangle, box, placed.shape.radiusQuarters, placed.tint, bakesColours);
}

// Fills what of `piece` is outside every hole: each hole splits what is left into at most four bands.
int ShapePainter::FillAround(const SDL_Rect& piece, Tint color, const SDL_Rect* holes, int holeCount) {
    if (piece.w <= 0 || piece.h <= 0) return 0;
    if (holeCount <= 0) return Fill(piece, color);
    SDL_Rect inside;
    if (SDL_IntersectRect(&piece, &holes[0], &inside) == SDL_FALSE) return FillAround(piece, color, holes + 1, holeCount - 1);
    const SDL_Rect bands[] = {
        {piece.x, piece.y, piece.w, inside.y - piece.y},                                       // above
        {piece.x, inside.y + inside.h, piece.w, piece.y + piece.h - inside.y - inside.h},       // below
        {piece.x, inside.y, inside.x - piece.x, inside.h},                                       // left
        {inside.x + inside.w, inside.y, piece.x + piece.w - inside.x - inside.w, inside.h},     // right
    };
    int result = 0;
    for (const SDL_Rect& band : bands) result = std::min(result, FillAround(band, color, holes + 1, holeCount - 1));
    return result;
}

int ShapePainter::FillEllipse(float centreX, float centreY, float width, float height, Color color) {
    if (width <= 0.0f || height <= 0.0f || color.a <= 0.0f) return 0;
    const Tint tint = Coverage(color, width, height);
    if (tint.a == 0) return 0;
    return CopyWhole(ShapeKind::Ellipse, Snap(centreX, centreY, width, height), 0, tint, bakesColours);
}

int ShapePainter::FillRectangle(const SDL_Rect& area, Color color) {
    const Tint tint = Coverage(color, 1.0f, 1.0f);
    if (area.w <= 0 || area.h <= 0 || tint.a == 0) return 0;
    return Fill(area, tint);
}

int ShapePainter::FillDot(float centreX, float centreY, float diameter, Color color) {
    if (diameter <= 0.0f || color.a <= 0.0f) return 0;
    const Tint tint = Coverage(color, diameter, diameter);
    if (tint.a == 0) return 0;
    return CopyWhole(ShapeKind::Ellipse, Snap(centreX, centreY, diameter, diameter), 0, tint, false);
}

int ShapePainter::FillNineSlices(const SDL_Rect& box, int radiusQuarters, int corner, Tint color,
                                 const SDL_Rect* holes, int holeCount) {
    // The four corners are the quarters of one rounded square; the pieces meet without overlapping,
    // so a see-through shape is blended exactly once everywhere.
    const ShapeKey key{ShapeKind::RoundedRectangle, 2 * corner, 2 * corner, radiusQuarters,
                       bakesColours ? color : White};
    const int right = box.x + box.w - corner;
    const int bottom = box.y + box.h - corner;
    int result = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const bool onRight = quarter % 2 == 1;
        const bool onBottom = quarter >= 2;
        const SDL_Rect source = {onRight ? corner : 0, onBottom ? corner : 0, corner, corner};
        const SDL_Rect target = {onRight ? right : box.x, onBottom ? bottom : box.y, corner, corner};
        result = std::min(result, Copy(key, bakesColours ? White : color, true, &source, target));
    }
    const SDL_Rect plain[] = {
        {box.x, box.y + corner, box.w, box.h - 2 * corner},   // the band between the corners' rows
        {box.x + corner, box.y, box.w - 2 * corner, corner},  // between the top corners
        {box.x + corner, bottom, box.w - 2 * corner, corner},  // between the bottom corners
    };
    for (const SDL_Rect& piece : plain) {
        if (piece.w > 0 && piece.h > 0) result = std::min(result, FillAround(piece, color, holes, holeCount));
    }
    return result;
}

int ShapePainter::CopyWhole(ShapeKind kind, const SDL_Rect& box, int radiusQuarters, Tint color, bool bake) {
    ShapeKey key{kind, box.w, box.h, radiusQuarters, bake ? color : White};
    const int longest = std::max(box.w, box.h);
    if (longest > LargestTexture) {
        const double scale = static_cast<double>(LargestTexture) / longest;
        key.width = std::max(1, static_cast<int>(std::lround(box.w * scale)));
        key.height = std::max(1, static_cast<int>(std::lround(box.h * scale)));
        key.radiusQuarters = static_cast<int>(std::lround(radiusQuarters * scale));
    }
    return Copy(key, bake ? White : color, true, nullptr, box);
}

int ShapePainter::Copy(const ShapeKey& key, Tint tint, bool blend, const SDL_Rect* source, const SDL_Rect& target) {
    ShapeCache::Entry& entry = cache.Get(key);
    if (entry.texture == nullptr) return -1;
    // Tint and blending belong to the texture and are kept between copies, so one texture can serve
    // several colours in a frame; SDL only hears of them when they change.
    if (tint.r != entry.tint.r || tint.g != entry.tint.g || tint.b != entry.tint.b) {
        if (SDL_SetTextureColorMod(entry.texture, tint.r, tint.g, tint.b) < 0) return -1;
        entry.tint.r = tint.r;
        entry.tint.g = tint.g;
        entry.tint.b = tint.b;
    }
    if (tint.a != entry.tint.a) {
        if (SDL_SetTextureAlphaMod(entry.texture, tint.a) < 0) return -1;
        entry.tint.a = tint.a;
    }
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mode != entry.blend) {
        if (SDL_SetTextureBlendMode(entry.texture, mode) < 0) return -1;
        entry.blend = mode;
    }
    return SDL_RenderCopy(renderer, entry.texture, source, &target);
}

int ShapePainter::Fill(const SDL_Rect& area, Tint color) {
    if (bakesColours) return FillFromBlocks(area, color);
    // An opaque fill needs no blending.
    const SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (SDL_SetRenderDrawBlendMode(renderer, mode) < 0) return -1;
    if (SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a) < 0) return -1;
    return SDL_RenderFillRect(renderer, &area);
}

int ShapePainter::FillFromBlocks(const SDL_Rect& area, Tint color) {
    // Only the part that can show is tiled, however far a sprite reaches past the screen.
    const SDL_Rect bounds = Visible();
    SDL_Rect shown;
    if (SDL_IntersectRect(&area, &bounds, &shown) == SDL_FALSE) return 0;
    const ShapeKey block{ShapeKind::RoundedRectangle, BlockWidth, BlockSide, 0, color};
    // An opaque block is copied without blending, which is as good as a fill and faster still.
    const bool blend = color.a < 255;
    int result = 0;
    for (int top = shown.y; top < shown.y + shown.h; top += BlockSide) {
        for (int left = shown.x; left < shown.x + shown.w; left += BlockSide) {
            const SDL_Rect target = {left, top, std::min(BlockSide, shown.x + shown.w - left),
                                     std::min(BlockSide, shown.y + shown.h - top)};
            const SDL_Rect source = {0, 0, target.w, target.h};
            result = std::min(result, Copy(block, White, blend, &source, target));
        }
    }
    return result;
}

SDL_Rect ShapePainter::Visible() const {
    SDL_Rect bounds = {0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer, &bounds.w, &bounds.h);
    if (SDL_RenderIsClipEnabled(renderer) == SDL_FALSE) return bounds;
    SDL_Rect clip;
    SDL_Rect visible = {0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_IntersectRect(&bounds, &clip, &visible);
    return visible;
}

}  // namespace Engine::Platform::Sdl
