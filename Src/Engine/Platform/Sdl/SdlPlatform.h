#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Sdl/FrameClock.h"
#include "Engine/Platform/Sdl/FramePacer.h"
#include "Engine/Platform/Sdl/KeyTracker.h"
#include "Engine/Platform/Sdl/PointerTracker.h"
#include "Engine/Platform/Sdl/SdlAudioOutput.h"
#include "Engine/Platform/Sdl/SdlFrameClock.h"
#include "Engine/Platform/Sdl/SdlHaptics.h"
#include "Engine/Platform/Sdl/SdlLinks.h"
#include "Engine/Platform/Sdl/SdlTypes.h"

namespace Engine::Platform::Sdl {

class FrameDrawer;

struct WindowSettings {
    std::string title = "Tenshot";
    int width = 540;  // in screen points; the drawing happens in the renderer's own pixels
    int height = 840;
    // Refuse SDL's offscreen and dummy video drivers: no window is made, and IsOpen() is false.
    bool requireDisplay = false;
};

// The game in a real window: a resizable, high-DPI aware portrait window with a vsynced renderer (or
// the software one), the mouse and touch as one pointer, sound, rumble and the browser. At most 60
// frames a second, and a frame is drawn only when the world changed or the window needs its picture
// again; while the world is still the loop sleeps until an event or the world's next timed work.
// Its devices are plugged into the world while it lives, so the world must outlive it. The loop keeps
// time by `clock` when one is given (it must outlive the platform), else by SDL's own.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(World& world, const WindowSettings& settings = {}, FrameClock* clock = nullptr);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when no window or renderer could be made (logged); every frame then reports a quit.
    bool IsOpen() const { return renderer != nullptr; }
    bool HasVsync() const { return vsync; }
    // False for SDL's offscreen and dummy video drivers, which it falls back to without a display: the
    // window then exists but nobody can see it.
    bool ShowsOnScreen() const;
    // Frames put on the screen so far.
    int PresentedFrames() const { return presentedFrames; }

    bool BeginFrame(World& world) override;
    float FrameTime() override { return pacer.FrameTime(); }
    void EndFrame(World& world) override;

    SdlAudioOutput& Audio() { return audio; }
    SdlHaptics& Haptics() { return haptics; }
    SdlLinks& Links() { return links; }

private:
    bool OpenWindow(const WindowSettings& settings);
    bool CreateRenderer();
    void UpdateOutputSize();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    std::uint32_t TargetFormat() const;
    void Present(World& world);
    void WaitForWork(const World& world);

    World& world;
    SdlFrameClock sdlClock;
    FrameClock& clock;
    bool videoStarted = false;
    bool quitRequested = false;
    // The window lost its picture (shown again, resized, device reset): draw even a still world.
    bool pictureLost = true;
    std::uint32_t wakeEventType = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameDrawer> drawer;
    bool vsync = false;
    int presentedFrames = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    // Output pixels per window point, for mouse positions.
    float pointScaleX = 1.0f;
    float pointScaleY = 1.0f;
    FramePacer pacer;
    PointerTracker pointer;
    KeyTracker keys;
    SdlAudioOutput audio{SdlAudioOutput::Opening::Later};
    SdlHaptics haptics;
    SdlLinks links;
};

}  // namespace Engine::Platform::Sdl
