/*
 * Draws one frame of a world through an SDL renderer, as seen by the first active camera. Draw
 * paints the background, sorts the active renderers and gives each a plan, then marks shapes that
 * later solid ones cover, so they can be skipped or drawn with holes. From the same plans it works
 * out the colour for the area beyond the picture, and only then draws them back to front. The
 * order matters, since each pass reads what the one before left in the shared order and plans
 * lists. SDL failures are gathered by Check and make Draw return false.
 */
#include "Engine/Platform/Sdl/FrameDrawer.h"

#include "Engine/Platform/Sdl/ColorByte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"

namespace Engine::Platform::Sdl {

namespace {

// Text is rendered at most this large; bigger labels stretch the texture instead of filling memory.
constexpr int LargestTextPixels = 512;
// The bars beside the picture are the background at this brightness.
constexpr float LetterboxShade = 0.5f;


// Multiplies channel by channel, alpha included: an alpha of 0.5 tinted by 0.5 gives 0.25.
Color Tint(Color color, Color tint) { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

const Render::Camera* FirstActiveCamera(const World& world) {
    for (const Render::Camera* camera : world.FindAll<Render::Camera>()) {
        if (camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

// Rounds the edges rather than the size, so the area ends on the pixel nearest its true edge: x
// 10.4 with width 100.4 gives left 10, right 111 and width 101. Clamping right and bottom to at
// least left and top keeps the size from going negative.
SDL_Rect ViewportPixels(const Render::Camera& camera, int width, int height) {
    const Render::Rect area = camera.PixelViewport(width, height);
    const int left = std::clamp(static_cast<int>(std::lround(area.x)), 0, width);
    const int top = std::clamp(static_cast<int>(std::lround(area.y)), 0, height);
    const int right = std::clamp(static_cast<int>(std::lround(area.x + area.width)), left, width);
    const int bottom = std::clamp(static_cast<int>(std::lround(area.y + area.height)), top, height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* target, const FontFiles& fonts, ShapeTinting tinting, Uint32 targetFormat)
    : renderer(target), shapes(target, tinting, targetFormat), text(target, fonts) {}

bool FrameDrawer::Draw(const World& world) {
    // Check only ever sets this flag, so it is cleared here and then holds for the whole frame.
    failed = false;
    View view;
    Check(SDL_GetRendererOutputSize(renderer, &view.width, &view.height), "SDL_GetRendererOutputSize");
    if (failed || view.width <= 0 || view.height <= 0) return false;
    view.camera = FirstActiveCamera(world);
    if (view.camera == nullptr) {
        // Nothing can be placed without a camera: the frame stays black.
        beyond = Color::FromBytes(0, 0, 0);
        Check(SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255), "SDL_SetRenderDrawColor");
        Check(SDL_RenderClear(renderer), "SDL_RenderClear");
        return !failed;
    }
    view.pixelsPerUnit = view.camera->PixelsPerUnit(view.width, view.height);
    // The opaque background is the starting value; FindBeyondPicture replaces it when the viewport
    // has an area.
    beyond = view.camera->Background().WithAlpha(1.0f);
    DrawBackground(view);
    const SDL_Rect viewport = ViewportPixels(*view.camera, view.width, view.height);
    // An empty clip rectangle would switch clipping off, so an empty viewport draws nothing at all.
    if (viewport.w > 0 && viewport.h > 0) {
        Check(SDL_RenderSetClipRect(renderer, &viewport), "SDL_RenderSetClipRect");
        CollectRenderers(world);
        PlanFrame(view);
        LeaveOutWhatIsPaintedOver();
        FindBeyondPicture(viewport);
        for (const Plan& plan : plans) DrawPlan(plan, view);
        // The clip stays on the renderer until it is changed, so it is lifted here; otherwise it
        // would also limit the next frame's background.
        Check(SDL_RenderSetClipRect(renderer, nullptr), "SDL_RenderSetClipRect");
    }
    shapes.EndFrame();
    text.EndFrame();
    return !failed;
}

void FrameDrawer::DrawBackground(const View& view) {
    const Color background = view.camera->Background();
    const SDL_Rect viewport = ViewportPixels(*view.camera, view.width, view.height);
    // The bars are only cleared when they show: the picture covers the rest.
    if (viewport.w < view.width || viewport.h < view.height) {
        // A background channel of 0.4 becomes 0.2 in the bars, which is byte 51.
        Check(SDL_SetRenderDrawColor(renderer, ColorByte(background.r * LetterboxShade),
                                     ColorByte(background.g * LetterboxShade), ColorByte(background.b * LetterboxShade), 255),
              "SDL_SetRenderDrawColor");
        Check(SDL_RenderClear(renderer), "SDL_RenderClear");
    }
    if (viewport.w <= 0 || viewport.h <= 0) return;
    Check(shapes.FillRectangle(viewport, background.WithAlpha(1.0f)), "drawing the background");
}

void FrameDrawer::CollectRenderers(const World& world) {
    order.clear();
    for (const Render::Renderer* item : world.FindAll<Render::Renderer>()) {
        if (item->IsActiveAndEnabled()) order.push_back(item);
    }
    // Lower sorting orders are drawn first and so end up behind. The stable sort keeps renderers
    // of equal order in the sequence FindAll gave them, so they do not swap places between frames.
    std::stable_sort(order.begin(), order.end(), [](const Render::Renderer* a, const Render::Renderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
}

void FrameDrawer::PlanFrame(const View& view) {
    plans.clear();
    for (const Render::Renderer* item : order) {
        Plan plan;
        plan.item = item;
        const auto* sprite = dynamic_cast<const Render::Sprite*>(item);
        // Rectangles and bars are placed ahead of drawing because the passes that follow compare
        // their pixel shapes. Circles, text and particles keep the default placement and are
        // measured only when drawn.
        if (sprite != nullptr && sprite->Shape() != Render::SpriteShape::Circle) plan.placed = PlaceSprite(*sprite, view);
        plans.push_back(plan);
    }
}

// Turns a sprite's world size into pixels, taking the absolute scale so that a mirrored object
// keeps a positive size. The corner radius is a share of the shorter side, at most half of it: a
// roundness of 0.25 on 80 by 40 pixels gives 10.
ShapePainter::Placed FrameDrawer::PlaceSprite(const Render::Sprite& sprite, const View& view) const {
    const SceneObject& object = sprite.Object();
    const Vector3 centre = view.camera->WorldToScreen(object.Position(), view.width, view.height);
    const Vector3 scale = object.WorldScale();
    const float width = sprite.Width() * std::fabs(scale.x) * view.pixelsPerUnit;
    const float height = sprite.Height() * std::fabs(scale.y) * view.pixelsPerUnit;
    const float radius = std::clamp(sprite.CornerRoundness(), 0.0f, 0.5f) * std::min(width, height);
    if (sprite.Shape() == Render::SpriteShape::Bar) {
        // The filled part keeps the bar's corners; it only narrows from the right.
        const float filled = width * std::clamp(sprite.FillAmount(), 0.0f, 1.0f);
        // The left edge stays put while the centre moves with the fill: a bar 200 wide centred at
        // 300 and filled to 0.25 is 50 wide, starts at 200 and is centred at 225.
        const float left = centre.x - width * 0.5f;
        return shapes.Place(left + filled * 0.5f, centre.y, filled, height, radius, sprite.DrawnColor());
    }
    return shapes.Place(centre.x, centre.y, width, height, radius, sprite.DrawnColor());
}

// Walks the frame from the front back, keeping the solid shapes seen so far: those are the ones
// drawn later than the shape being looked at.
void FrameDrawer::LeaveOutWhatIsPaintedOver() {
    // A solid shape this large may cut the middle out of one it stands on, as a board's face does.
    constexpr int LargeArea = 128 * 128;
    // Both lists point into plans, so plans must not grow or be reordered while they are in use.
    solids.clear();
    largeSolids.clear();
    for (auto plan = plans.rbegin(); plan != plans.rend(); ++plan) {
        if (!plan->placed.drawn) continue;
        const PixelShape& back = plan->placed.shape;
        for (const Plan* front : solids) {
            if (cover.Hides(front->placed.shape, back)) {
                plan->hidden = true;
                break;
            }
        }
        // A hidden shape need not join the solids, since the one that hides it is already there.
        if (plan->hidden) continue;
        // Only the first match is used, and as the lists run from the front back, that is the
        // frontmost large solid lying wholly inside this shape. Shared edges count as inside. The
        // two cross rectangles of its placement become the holes.
        for (const Plan* front : largeSolids) {
            if (plan->holeCount > 0) break;
            const PixelShape& shape = front->placed.shape;
            const bool inside = shape.x >= back.x && shape.y >= back.y && shape.x + shape.width <= back.x + back.width &&
                                shape.y + shape.height <= back.y + back.height;
            if (!inside) continue;
            plan->holes[0] = front->placed.cross[0];
            plan->holes[1] = front->placed.cross[1];
            plan->holeCount = 2;
        }
        // This test comes after the hole search, so a shape that is not solid can still get holes,
        // but cannot hide or cut others. Adding the shape last also keeps it from being compared
        // with itself.
        if (!plan->placed.solid) continue;
        solids.push_back(&*plan);
        // The area is that of the whole pixel shape: 160 by 110 is 17600 and passes the limit of
        // 16384, while 200 by 80 is 16000 and does not.
        if (back.width * back.height >= LargeArea) largeSolids.push_back(&*plan);
    }
}

// Blended as the picture blends them, on whole bytes, so the page round the picture matches its edge.
void FrameDrawer::FindBeyondPicture(const SDL_Rect& viewport) {
    ShapeKey::Tint seen = {ColorByte(beyond.r), ColorByte(beyond.g), ColorByte(beyond.b), 255};
    const auto contains = [&viewport](const SDL_Rect& area) {
        return area.x <= viewport.x && area.y <= viewport.y && area.x + area.w >= viewport.x + viewport.w &&
               area.y + area.h >= viewport.y + viewport.h;
    };
    const auto blend = [](std::uint8_t front, std::uint8_t back, std::uint8_t alpha) {
        // Adding 127 before dividing rounds to the nearest byte: front 200 over back 100 at alpha
        // 128 gives 38427 / 255, which is 150. Alpha 255 returns the front exactly and alpha 0 the
        // back.
        return static_cast<std::uint8_t>((front * alpha + back * (255 - alpha) + 127) / 255);
    };
    // The plans run from back to front, so each covering shape is blended over the colour gathered
    // so far, in the order of painting.
    for (const Plan& plan : plans) {
        if (plan.hidden || !plan.placed.drawn) continue;
        const PixelShape& shape = plan.placed.shape;
        const int c = plan.placed.corner;
        // Rounded corners inside the picture would leave its own corners uncovered.
        const SDL_Rect across = {shape.x, shape.y + c, shape.width, shape.height - 2 * c};
        // A shape of 400 by 300 with corner 20 gives a band of 400 by 260 and an upright of 360 by
        // 300. One of them alone must cover the viewport; a shape that covers just part of it does
        // not change the colour.
        const SDL_Rect upright = {shape.x + c, shape.y, shape.width - 2 * c, shape.height};
        if (!contains(across) && !contains(upright)) continue;
        const ShapeKey::Tint& tint = plan.placed.tint;
        seen = {blend(tint.r, seen.r, tint.a), blend(tint.g, seen.g, tint.a), blend(tint.b, seen.b, tint.a), 255};
    }
    beyond = Color::FromBytes(seen.r, seen.g, seen.b);
}

// Picks the drawing method by the renderer's runtime type; a renderer of another type draws
// nothing.
void FrameDrawer::DrawPlan(const Plan& plan, const View& view) {
    if (plan.hidden) return;
    if (const auto* sprite = dynamic_cast<const Render::Sprite*>(plan.item)) {
        DrawSprite(*sprite, plan, view);
    } else if (const auto* particles = dynamic_cast<const Render::ParticleSystem*>(plan.item)) {
        DrawParticles(*particles, view);
    } else if (const auto* label = dynamic_cast<const Render::TextLabel*>(plan.item)) {
        DrawText(*label, view);
    }
}

void FrameDrawer::DrawSprite(const Render::Sprite& sprite, const Plan& plan, const View& view) {
    if (sprite.Shape() != Render::SpriteShape::Circle) {
        // The placement was already worked out by PlanFrame, so what is drawn matches what the
        // covering passes compared.
        Check(shapes.FillRoundedRectangle(plan.placed, plan.holes, plan.holeCount), "drawing a rounded rectangle");
        return;
    }
    const SceneObject& object = sprite.Object();
    const Vector3 centre = view.camera->WorldToScreen(object.Position(), view.width, view.height);
    const Vector3 scale = object.WorldScale();
    const float width = sprite.Width() * std::fabs(scale.x) * view.pixelsPerUnit;
    const float height = sprite.Height() * std::fabs(scale.y) * view.pixelsPerUnit;
    Check(shapes.FillEllipse(centre.x, centre.y, width, height, sprite.DrawnColor()), "drawing a circle");
}

// Particle positions go to the camera as they are, and the object's scale is not applied to their
// size. The system's own colour multiplies that of each particle.
void FrameDrawer::DrawParticles(const Render::ParticleSystem& particles, const View& view) {
    const Color tint = particles.DrawnColor();
    for (const Render::ParticleSystem::Particle& particle : particles.Particles()) {
        const Vector3 centre = view.camera->WorldToScreen(particle.position, view.width, view.height);
        const float diameter = particle.size * view.pixelsPerUnit;
        Check(shapes.FillDot(centre.x, centre.y, diameter, Tint(particle.color, tint)), "drawing a particle");
    }
}

void FrameDrawer::DrawText(const Render::TextLabel& label, const View& view) {
    const SceneObject& object = label.Object();
    const Vector3 scale = object.WorldScale();
    const float scaleX = std::fabs(scale.x);
    const float scaleY = std::fabs(scale.y);
    const float pixelSize = label.Size() * scaleY * view.pixelsPerUnit;
    const Color color = label.DrawnColor();
    // A scaleY of zero gives a pixelSize of zero and leaves here, before the division by scaleY
    // below.
    if (pixelSize < 2.0f || scaleX <= 0.0f || color.a <= 0.0f) return;
    const int renderedSize = std::min(static_cast<int>(std::lround(pixelSize)), LargestTextPixels);
    const SDL_Color tint = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    const SDL_Color white = {255, 255, 255, tint.a};
    // The software renderer gets text rendered in its colour (see TextCache); others tint white text.
    const SDL_Color baked = shapes.BakesColours() ? tint : white;
    // The opposite choice to baked: one carries the colour and the other is white, which leaves
    // red, green and blue unchanged when multiplied.
    const SDL_Color modulated = shapes.BakesColours() ? white : tint;
    const TextCache::Line* line = text.Get(label.Text(), renderedSize, label.Bold(), baked);
    if (line == nullptr) return;

    // Makes up for rounding and for the size limit: a pixelSize of 1024 is rendered at 512 and
    // stretched by 2.
    const float stretch = pixelSize / static_cast<float>(renderedSize);
    const Vector3 anchor = view.camera->WorldToScreen(object.Position(), view.width, view.height);
    SDL_FRect target;
    // The line was rendered for the vertical scale, so the width is corrected by the ratio of the
    // two: a scale of 2 by 1 doubles it.
    target.w = static_cast<float>(line->width) * stretch * scaleX / scaleY;
    target.h = static_cast<float>(line->height) * stretch;
    target.x = anchor.x;
    // With the anchor at 300 and a width of 120, the left edge is 240 when centred, 180 when right
    // aligned and 300 otherwise.
    if (label.Alignment() == Render::TextAlignment::Center) target.x -= target.w * 0.5f;
    if (label.Alignment() == Render::TextAlignment::Right) target.x -= target.w;
    // Puts the line's own centre height on the anchor, scaled by the same stretch as the texture.
    target.y = anchor.y - line->centreFromTop * stretch;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    target.x = std::round(target.x);
    target.y = std::round(target.y);

    // SDL keeps both modulations on the texture until they are set again, so a line drawn before
    // with another colour or alpha needs them set before every copy.
    Check(SDL_SetTextureColorMod(line->texture, modulated.r, modulated.g, modulated.b), "SDL_SetTextureColorMod");
    Check(SDL_SetTextureAlphaMod(line->texture, modulated.a), "SDL_SetTextureAlphaMod");
    Check(SDL_RenderCopyF(renderer, line->texture, nullptr, &target), "SDL_RenderCopyF");
}

// Takes SDL's convention that a negative result means failure. Each failure marks the frame as
// failed, but a given call is logged only the first time it enters reported, so an error that
// repeats every frame does not flood the log.
void FrameDrawer::Check(int result, const char* call) {
    if (result >= 0) return;
    failed = true;
    if (reported.insert(call).second) Log::Error(std::string("Drawing: ") + call + " failed: " + SDL_GetError());
}

}  // namespace Engine::Platform::Sdl
