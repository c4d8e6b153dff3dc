#pragma once

#include <SDL.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "Engine/Platform/Sdl/FontLocator.h"
#include "Engine/Platform/Sdl/ShapePainter.h"
#include "Engine/Platform/Sdl/TextCache.h"

namespace Engine {
class World;
namespace Render {
class Camera;
class ParticleSystem;
class Renderer;
class Sprite;
class TextLabel;
}  // namespace Render
}  // namespace Engine

namespace Engine::Platform::Sdl {

// Draws a world through its first active camera onto the whole output of an SDL renderer: the
// camera's background inside its viewport, darker bars around it, then every active sprite, text
// label and particle burst from the lowest sorting order up (ties in creation order), with blending.
// A text label's size is its font size, so capitals stand about three quarters of it tall. The
// window platform and the off-screen frames share it, so what the tests see is what the player sees.
// Shapes and text come from textures kept between frames; the tinting says how they get their colour.
// Nothing is drawn that would be painted over completely later in the same frame: a rounded
// rectangle wholly under a solid one is left out, and the middle of one under a solid one is cut out,
// so the picture is the same with less copying.
class FrameDrawer {
public:
    // `targetFormat` is the pixel format of the picture the renderer draws on (the window's, or the
    // off-screen surface's): shapes with no see-through pixels are kept in it.
    FrameDrawer(SDL_Renderer* renderer, const FontFiles& fonts, ShapeTinting tinting = ShapeTinting::Automatic,
                Uint32 targetFormat = SDL_PIXELFORMAT_ARGB8888);
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Leaves presenting to the caller. False when SDL refused to draw part of it (logged once per kind).
    bool Draw(const World& world);
    bool HasFont() const { return text.HasFont(); }
    // The colour the last frame showed behind the picture's edges: the camera's background under
    // every shape that covered the whole picture, blended in drawing order, so a page round the
    // picture can wear it and a panel's dimming reaches past the picture. Black without a camera.
    Color BeyondPicture() const { return beyond; }
    // Shape textures kept for the next frames.
    std::size_t CachedShapes() const { return shapes.CachedShapes(); }

private:
    // One renderer of this frame, with its rounded rectangle when it draws one.
    struct Plan {
        const Render::Renderer* item = nullptr;
        ShapePainter::Placed placed;
        bool hidden = false;
        SDL_Rect holes[2] = {};
        int holeCount = 0;
    };

    struct View {
        const Render::Camera* camera = nullptr;
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 1.0f;
    };

    void DrawBackground(const View& view);
    void CollectRenderers(const World& world);
    void PlanFrame(const View& view);
    ShapePainter::Placed PlaceSprite(const Render::Sprite& sprite, const View& view) const;
    void LeaveOutWhatIsPaintedOver();
    void FindBeyondPicture(const SDL_Rect& viewport);
    void DrawPlan(const Plan& plan, const View& view);
    void DrawSprite(const Render::Sprite& sprite, const Plan& plan, const View& view);
    void DrawParticles(const Render::ParticleSystem& particles, const View& view);
    void DrawText(const Render::TextLabel& label, const View& view);
    // Notes an SDL failure; only the first of each kind is logged, so a broken frame does not flood the log.
    void Check(int result, const char* call);

    SDL_Renderer* renderer;
    ShapePainter shapes;
    TextCache text;
    std::vector<const Render::Renderer*> order;
    std::vector<Plan> plans;
    // Solid shapes drawn later than the one being looked at: all of them, and the large ones.
    std::vector<const Plan*> solids;
    std::vector<const Plan*> largeSolids;
    ShapeCover cover;
    std::set<std::string> reported;
    Color beyond = Color::FromBytes(0, 0, 0);
    bool failed = false;
};

}  // namespace Engine::Platform::Sdl
