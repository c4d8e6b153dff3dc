#pragma once

#include <memory>

#include "Engine/Core/Color.h"
#include "Engine/Platform/CanvasFit.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Sdl/FramePacer.h"
#include "Engine/Platform/Sdl/KeyTracker.h"
#include "Engine/Platform/Sdl/PointerTracker.h"
#include "Engine/Platform/Sdl/SdlAudioOutput.h"
#include "Engine/Platform/Sdl/SdlLinks.h"
#include "Engine/Platform/Sdl/SdlTypes.h"
#include "Engine/Platform/Web/BrowserHaptics.h"

namespace Engine::Platform::Sdl {
class FrameDrawer;
}

namespace Engine::Platform::Web {

// The game in a browser page, on SDL's canvas: the canvas kept at 9:14 inside the page (a taller page
// is filled whole, with the game's 9:14 area in its middle) and at the screen's own pixel density, the
// mouse and touch as one pointer, sound mixed by the game on SDL's audio (the page's Web Audio), links
// in a new tab, vibration where the browser has it. The browser calls each frame; a frame is drawn
// only when what it would show changed, and a page with nothing to show for a while is called less
// often, so an idle menu costs next to nothing. A hidden page draws nothing until it is shown again.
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
    // Back to a frame at every display refresh after an idle stretch.
    void WakeUp();
    // The page went out of sight (another tab, the phone's home screen): no frames until it is back,
    // and the first frame after tells the world, so a running level pauses.
    void SetHidden(bool hidden);
    // The phone's back gesture, which the page turns into the Back key of the next frame.
    void PressBack();

private:
    void FitCanvas();
    void ShowBeyondPicture();
    void HandleEvent(const SDL_Event& event);

    World& world;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Sdl::FrameDrawer> drawer;
    CanvasSize lastFit;  // what the page asked for when the canvas was last sized
    CanvasSize canvas;   // the same, with the drawing buffer's size as SDL made it
    float pointScaleX = 1.0f;
    float pointScaleY = 1.0f;
    Sdl::FramePacer pacer;
    Sdl::PointerTracker pointer;
    Sdl::KeyTracker keys;
    Sdl::SdlLinks links;
    // Opened once the first frame is on the screen. The browser's audio callback wakes the page for
    // every buffer: 2048 samples is 21 a second.
    Sdl::SdlAudioOutput audio{Sdl::SdlAudioOutput::Opening::Later, 2048};
    BrowserHaptics haptics;
    // A new canvas size or a lost focus asks for a frame even when the scene looks the same.
    bool changedThisFrame = true;
    bool idle = false;
    bool hidden = false;
    bool returnedFromHiding = false;
    bool backPressed = false;
    long framesDrawn = 0;
    Color pageColour;  // what the page round the canvas wears
};

}  // namespace Engine::Platform::Web
