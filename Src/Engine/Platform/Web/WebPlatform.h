#pragma once

#include <memory>

#include "Engine/Platform/CanvasFit.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Sdl/FramePacer.h"
#include "Engine/Platform/Sdl/PointerTracker.h"
#include "Engine/Platform/Sdl/SdlLinks.h"
#include "Engine/Platform/Web/BrowserHaptics.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine::Platform::Sdl {
class FrameDrawer;
}

namespace Engine::Platform::Web {

// The game in a browser page, on SDL's canvas: the canvas kept at 9:14 inside the page and at the
// screen's own pixel density, the mouse and touch as one pointer, links in a new tab, vibration where
// the browser has it. The browser calls each frame (see Run); a frame is drawn only when something
// on screen may have changed, so an idle menu costs next to nothing.
class WebPlatform : public Platform {
public:
    explicit WebPlatform(World& world);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool IsOpen() const { return renderer != nullptr; }

    bool BeginFrame(World& world) override;
    float FrameTime() override { return pacer.FrameTime(); }
    void EndFrame(World& world) override;

    // Frames drawn so far; the page shows it to tests and to the budget measurements.
    long FramesDrawn() const { return framesDrawn; }

private:
    void FitCanvas();
    void HandleEvent(const SDL_Event& event);
    bool NeedsDrawing(const World& world) const;

    World& world;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Sdl::FrameDrawer> drawer;
    CanvasSize canvas;
    float pointScaleX = 1.0f;
    float pointScaleY = 1.0f;
    Sdl::FramePacer pacer;
    Sdl::PointerTracker pointer;
    Sdl::SdlLinks links;
    BrowserHaptics haptics;
    // What asks for a frame to be drawn: a new canvas size or pointer activity, this frame.
    bool changedThisFrame = true;
    double lastDrawTime = -1.0;
    long framesDrawn = 0;
};

}  // namespace Engine::Platform::Web
