#include "Engine/Platform/Web/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/ColorByte.h"
#include "Engine/Platform/Sdl/FrameDrawer.h"

namespace Engine::Platform::Web {

namespace {

constexpr const char* CanvasSelector = "#canvas";
// Fonts are packaged with the page under the same names as on a desktop system.
constexpr const char* FontFolder = "/fonts/";
// While the world has nothing to do for at least this long, frames come ten a second instead of at
// every display refresh, until input or a posted task wakes the page. A tenth of a second is also the
// longest frame the game is told about, so its clocks still run true.
constexpr double IdleFrameSeconds = 0.1;
constexpr int IdleFrameMilliseconds = 100;

// The page's stage is the screen less its safe-area insets (a notch, the home bar); a page without
// one gives the whole window.
EM_JS(double, PageWidth, (), {
    var stage = document.getElementById("stage");
    return (stage ? stage.clientWidth : window.innerWidth) || 0;
});
EM_JS(double, PageHeight, (), {
    var stage = document.getElementById("stage");
    return (stage ? stage.clientHeight : window.innerHeight) || 0;
});
EM_JS(double, PixelRatio, (), { return window.devicePixelRatio || 1; });

// SDL sizes the drawing buffer on a resize but leaves the element's size in the page as it first set
// it, so a turned phone would show the old shape stretched: the page size is set here too.
EM_JS(void, SetCanvasPageSize, (int width, int height), {
    var canvas = document.getElementById("canvas");
    if (!canvas) return;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
});

// The address has already passed the http/https check. noopener keeps the page it opens from
// reaching back into the game's page.
EM_JS(int, OpenInNewTab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
    return 1;
});

// The page round the canvas (the side bands of a landscape screen, the safe-area insets) wears the
// colour behind the picture's edges, so a panel's dimming has no edge either.
EM_JS(void, SetPageColour, (int red, int green, int blue), {
    var colour = "rgb(" + red + "," + green + "," + blue + ")";
    document.documentElement.style.backgroundColor = colour;
    if (document.body) document.body.style.backgroundColor = colour;
});

EM_JS(void, ReportFrameDrawn, (int count), {
    if (Module.onFrameDrawn) Module.onFrameDrawn(count);
});

WebPlatform* shownPlatform = nullptr;

double Now() { return emscripten_get_now() / 1000.0; }

// Called by SDL as each browser event arrives, before the next frame: an idle page wakes up at once.
int WakeOnEvent(void* platform, SDL_Event*) {
    static_cast<WebPlatform*>(platform)->WakeUp();
    return 1;
}

}  // namespace

WebPlatform::WebPlatform(World& targetWorld)
    : world(targetWorld), links([](const std::string& address) { return OpenInNewTab(address.c_str()) != 0; }) {
    world.Devices().SetLinks(&links);
    world.Devices().SetHaptics(&haptics);
    world.Devices().SetAudio(&audio);
    // Keys typed elsewhere in the page stay with the page.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, CanvasSelector);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        Log::Error(std::string("Cannot draw the game: SDL video could not start (") + SDL_GetError() + ")");
        return;
    }
    videoStarted = true;
    canvas = CanvasFit::FitOrFillTall(PageWidth(), PageHeight(), PixelRatio());
    window = SDL_CreateWindow("Tenshot", 0, 0, canvas.pageWidth, canvas.pageHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (window != nullptr && renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot draw the game in this browser: ") + SDL_GetError());
        return;
    }
    const std::string fonts = FontFolder;
    drawer = std::make_unique<Sdl::FrameDrawer>(
        renderer, Sdl::FontFiles{fonts + Sdl::FontLocator::RegularFile, fonts + Sdl::FontLocator::BoldFile});
    FitCanvas();
    SDL_AddEventWatch(&WakeOnEvent, this);
    // Replies from the network come as posted tasks; the page may be idling when they do.
    world.Tasks().SetWakeUp([this] { WakeUp(); });
    shownPlatform = this;
}

WebPlatform::~WebPlatform() {
    if (shownPlatform == this) shownPlatform = nullptr;
    SDL_DelEventWatch(&WakeOnEvent, this);
    world.Tasks().SetWakeUp(nullptr);
    Devices& devices = world.Devices();
    if (&devices.Links() == &links) devices.SetLinks(nullptr);
    if (&devices.Haptics() == &haptics) devices.SetHaptics(nullptr);
    if (&devices.Audio() == &audio) devices.SetAudio(nullptr);
    drawer.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL keeps the canvas's element size in page units and its drawing buffer at the screen's density
// (the window allows high DPI); its window size, and so its mouse positions, are in page units.
void WebPlatform::FitCanvas() {
    const CanvasSize fitted = CanvasFit::FitOrFillTall(PageWidth(), PageHeight(), PixelRatio());
    if (fitted == lastFit) return;
    const bool sameSize = fitted.pageWidth == lastFit.pageWidth && fitted.pageHeight == lastFit.pageHeight;
    lastFit = fitted;
    canvas = fitted;
    // Only the density changed (a zoom, another screen): SDL takes a new density with a new size.
    if (sameSize) SDL_SetWindowSize(window, canvas.pageWidth, canvas.pageHeight + 1);
    SDL_SetWindowSize(window, canvas.pageWidth, canvas.pageHeight);
    SetCanvasPageSize(canvas.pageWidth, canvas.pageHeight);
    int pixelsWide = 0, pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh) == 0 && pixelsWide > 0 && pixelsHigh > 0) {
        canvas.pixelWidth = pixelsWide;
        canvas.pixelHeight = pixelsHigh;
    }
    pointScaleX = static_cast<float>(canvas.pixelWidth) / static_cast<float>(canvas.pageWidth);
    pointScaleY = static_cast<float>(canvas.pixelHeight) / static_cast<float>(canvas.pageHeight);
    changedThisFrame = true;
}

bool WebPlatform::BeginFrame(World& target) {
    if (!IsOpen()) return false;
    pacer.StartFrame(Now());
    FitCanvas();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) HandleEvent(event);
    if (backPressed) keys.KeyDown(SDL_SCANCODE_AC_BACK, false);
    backPressed = false;
    target.SetReturnedFromBackground(returnedFromHiding);
    returnedFromHiding = false;
    target.SetScreenSize(canvas.pixelWidth, canvas.pixelHeight);
    target.SetPointer(pointer.TakeFrame());
    target.SetKeys(keys.TakeFrame());
    return true;
}

void WebPlatform::WakeUp() {
    if (!idle) return;
    idle = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void WebPlatform::SetHidden(bool nowHidden) {
    if (nowHidden == hidden) return;
    hidden = nowHidden;
    if (hidden) {
        // A finger held when the page went away is never let go of on this page.
        pointer.Cancel();
        emscripten_pause_main_loop();
        return;
    }
    returnedFromHiding = true;
    changedThisFrame = true;
    emscripten_resume_main_loop();
    WakeUp();
}

void WebPlatform::PressBack() {
    backPressed = true;
    WakeUp();
}

void WebPlatform::EndFrame(World& target) {
    if (!IsOpen()) return;
    if (changedThisFrame || framesDrawn == 0 || target.NeedsDrawing()) {
        drawer->Draw(target);
        SDL_RenderPresent(renderer);
        ShowBeyondPicture();
        target.MarkDrawn();
        ReportFrameDrawn(static_cast<int>(++framesDrawn));
        if (framesDrawn == 1) audio.Open();
    }
    changedThisFrame = false;
    const bool still = target.SecondsUntilWork() >= IdleFrameSeconds;
    if (still && !idle) {
        idle = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, IdleFrameMilliseconds);
    } else if (!still) {
        WakeUp();
    }
}

void WebPlatform::ShowBeyondPicture() {
    const Color beyond = drawer->BeyondPicture();
    if (framesDrawn > 0 && beyond == pageColour) return;
    pageColour = beyond;
    SetPageColour(Sdl::ColorByte(beyond.r), Sdl::ColorByte(beyond.g), Sdl::ColorByte(beyond.b));
}

void WebPlatform::HandleEvent(const SDL_Event& event) {
    const auto taken = pointer.TakeEvent(event, pointScaleX, pointScaleY, static_cast<float>(canvas.pixelWidth),
                                         static_cast<float>(canvas.pixelHeight));
    // A hovering mouse changes nothing on screen; a press, a release or a touch may.
    if (taken == Sdl::PointerTracker::EventKind::Contact) changedThisFrame = true;
    if (taken != Sdl::PointerTracker::EventKind::None) return;
    switch (event.type) {
        case SDL_KEYDOWN: keys.KeyDown(event.key.keysym.scancode, event.key.repeat != 0); break;
        // A release outside the page never arrives: let go now rather than stay held.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.Cancel();
            changedThisFrame = true;
            break;
        default: break;
    }
}

}  // namespace Engine::Platform::Web

// Called by the page's script: its visibility and the back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void tenshot_set_hidden(int hidden) {
    if (Engine::Platform::Web::shownPlatform != nullptr) Engine::Platform::Web::shownPlatform->SetHidden(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tenshot_press_back() {
    if (Engine::Platform::Web::shownPlatform != nullptr) Engine::Platform::Web::shownPlatform->PressBack();
}
