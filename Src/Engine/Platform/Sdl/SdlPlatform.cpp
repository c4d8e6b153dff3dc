#include "Engine/Platform/Sdl/SdlPlatform.h"

#include <SDL.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/FontLocator.h"
#include "Engine/Platform/Sdl/FrameDrawer.h"

namespace Engine::Platform::Sdl {

namespace {

std::string SdlError() { return SDL_GetError(); }

}  // namespace

SdlPlatform::SdlPlatform(World& targetWorld, const WindowSettings& settings, FrameClock* givenClock)
    : world(targetWorld), clock(givenClock != nullptr ? *givenClock : sdlClock) {
    world.Devices().SetAudio(&audio);
    world.Devices().SetHaptics(&haptics);
    world.Devices().SetLinks(&links);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        Log::Error("Cannot open the game window: SDL video could not start (" + SdlError() + ")");
        return;
    }
    videoStarted = true;
    // Checked before any window or renderer exists, so nothing is made that nobody could see.
    if (settings.requireDisplay && !ShowsOnScreen()) return;
    if (!OpenWindow(settings) || !CreateRenderer()) return;
    drawer = std::make_unique<FrameDrawer>(renderer, FontLocator::FindDejaVu(), ShapeTinting::Automatic, TargetFormat());
    UpdateOutputSize();
    // Work posted by other threads (downloads, the level file watcher) wakes a loop asleep in
    // SDL_WaitEventTimeout. Pushing an event is safe from any thread.
    wakeEventType = SDL_RegisterEvents(1);
    if (wakeEventType != static_cast<std::uint32_t>(-1)) {
        world.Tasks().SetWakeUp([type = wakeEventType] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }
}

SdlPlatform::~SdlPlatform() {
    // Only unplug what is still ours: a later platform on the same world may have plugged its own in.
    Devices& devices = world.Devices();
    if (&devices.Audio() == &audio) devices.SetAudio(nullptr);
    if (&devices.Haptics() == &haptics) devices.SetHaptics(nullptr);
    if (&devices.Links() == &links) devices.SetLinks(nullptr);
    world.Tasks().SetWakeUp(nullptr);
    drawer.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::ShowsOnScreen() const {
    const char* driver = videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver == nullptr) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy";
}

bool SdlPlatform::OpenWindow(const WindowSettings& settings) {
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error("Cannot open the game window: " + SdlError());
        return false;
    }
    return true;
}

bool SdlPlatform::CreateRenderer() {
    // Scaled text textures are smoothed rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Info("No accelerated renderer (" + SdlError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error("Cannot draw in the game window: " + SdlError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Drawing with the ") + info.name + " renderer" + (vsync ? ", vsynced" : ""));
    } else {
        Log::Warning("The renderer did not describe itself (" + SdlError() + "); frames are paced by sleeping");
    }
    return true;
}

void SdlPlatform::UpdateOutputSize() {
    int pixelsWide = 0, pixelsHigh = 0, pointsWide = 0, pointsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh) < 0 || pixelsWide <= 0 || pixelsHigh <= 0) {
        return;
    }
    outputWidth = pixelsWide;
    outputHeight = pixelsHigh;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    pointScaleX = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0f;
    pointScaleY = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.0f;
}

bool SdlPlatform::BeginFrame(World& target) {
    if (!IsOpen()) return false;
    pacer.StartFrame(clock.Now());
    // Sound and rumble start with the frame after the first one shown, so the window never waits for
    // the sound card or a search for controllers.
    if (presentedFrames > 0) {
        audio.Open();
        haptics.Open();
    }
    // The time slept while the world was still passes before the input that woke it.
    target.PassStillTime(pacer.StillTime());
    UpdateOutputSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) HandleEvent(event);
    UpdateOutputSize();
    target.SetScreenSize(outputWidth, outputHeight);
    target.SetPointer(pointer.TakeFrame());
    target.SetKeys(keys.TakeFrame());
    return !quitRequested;
}

void SdlPlatform::EndFrame(World& target) {
    if (!IsOpen()) return;
    const bool draw = pictureLost || target.NeedsDrawing();
    if (draw) Present(target);
    clock.Sleep(pacer.SleepTime(clock.Now(), vsync && draw));
    WaitForWork(target);
}

void SdlPlatform::Present(World& target) {
    drawer->Draw(target);
    SDL_RenderPresent(renderer);
    target.MarkDrawn();
    pictureLost = false;
    ++presentedFrames;
}

void SdlPlatform::WaitForWork(const World& target) {
    const double wait = pacer.WaitTime(clock.Now(), target.SecondsUntilWork());
    // The event that ends the wait stays queued for the next frame.
    if (wait > 0.0) clock.WaitForEvent(wait);
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    if (pointer.TakeEvent(event, pointScaleX, pointScaleY, static_cast<float>(outputWidth),
                          static_cast<float>(outputHeight)) != PointerTracker::EventKind::None) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_RENDER_DEVICE_RESET:
            // The graphics device was lost and every texture with it: text is rendered afresh.
            drawer = std::make_unique<FrameDrawer>(renderer, FontLocator::FindDejaVu(), ShapeTinting::Automatic,
                                                   TargetFormat());
            pictureLost = true;
            break;
        case SDL_KEYDOWN: keys.KeyDown(event.key.keysym.scancode, event.key.repeat != 0); break;
        case SDL_RENDER_TARGETS_RESET: pictureLost = true; break;
        default: break;
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
        // A release outside the focused window never arrives: let go now rather than stay held.
        case SDL_WINDOWEVENT_FOCUS_LOST: pointer.Cancel(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateOutputSize();
            pictureLost = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: pictureLost = true; break;
        default: break;
    }
}

// What the renderer draws on: the window's own surface for the software renderer; a graphics card
// takes any format and the shapes keep their usual one.
Uint32 SdlPlatform::TargetFormat() const {
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 unknown = SDL_PIXELFORMAT_UNKNOWN;
    const Uint32 format = software ? SDL_GetWindowPixelFormat(window) : unknown;
    return format != unknown ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace Engine::Platform::Sdl
