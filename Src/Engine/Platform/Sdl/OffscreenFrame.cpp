/*
 * Draws a world into an SDL surface in memory and reads the result back as a PNG, a single colour
 * or a byte array. The constructor builds surface, renderer and drawer in that order, each resting
 * on the one before, and stops at the first failure. Draw needs all three, while the reading
 * methods need only the surface.
 */
#include "Engine/Platform/Sdl/OffscreenFrame.h"

#include <SDL.h>

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Sdl/FrameDrawer.h"
#include "Engine/Platform/Sdl/PngFile.h"

namespace Engine::Platform::Sdl {

// A software renderer on a plain surface needs no video subsystem, so this works on a machine with no
// display at all.
OffscreenFrame::OffscreenFrame(int frameWidth, int frameHeight, const FontFiles& fonts, ShapeTinting tinting,
                               Pixels pixels)
    : width(frameWidth), height(frameHeight) {
    const Uint32 format = pixels == Pixels::Rgb888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    if (width <= 0 || height <= 0) {
        Log::Error("An off-screen frame of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels cannot be made");
        return;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot make an off-screen frame: ") + SDL_GetError());
        return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("Cannot draw an off-screen frame: ") + SDL_GetError());
        return;
    }
    // The drawer gets the same format the surface was made in, so the opaque shapes it keeps match
    // the picture they are copied to. It is made straight after the renderer, which is why a ready
    // frame also has a drawer.
    drawer = std::make_unique<FrameDrawer>(renderer, fonts, tinting, format);
}

OffscreenFrame::~OffscreenFrame() {
    // The drawer's textures belong to the renderer and go first.
    drawer.reset();
    // The software renderer draws into the surface's memory, so it has to go before the surface
    // does.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

bool OffscreenFrame::HasFont() const { return drawer && drawer->HasFont(); }

std::size_t OffscreenFrame::CachedShapes() const { return drawer ? drawer->CachedShapes() : 0; }

Color OffscreenFrame::BeyondPicture() const { return drawer ? drawer->BeyondPicture() : Color::FromBytes(0, 0, 0); }

bool OffscreenFrame::Draw(const World& world) {
    if (!IsReady()) return false;
    // The result is held back until after the flush, so whatever was drawn still reaches the
    // surface when part of the frame failed.
    const bool drawn = drawer->Draw(world);
    // The software renderer may hold commands back; the surface is only complete once they have run.
    if (SDL_RenderFlush(renderer) < 0) {
        Log::Error(std::string("Cannot finish the off-screen frame: ") + SDL_GetError());
        return false;
    }
    return drawn;
}

bool OffscreenFrame::SavePng(const std::filesystem::path& path, std::string* problem) const {
    // This wording survives only when there is no surface; a failing PngFile::Write replaces it
    // with its own reason.
    std::string reason = "Cannot write the picture '" + path.string() + "': there is no frame";
    if (surface != nullptr && PngFile::Write(surface, path, reason)) return true;
    if (problem != nullptr) {
        *problem = reason;
    } else {
        Log::Error(reason);
    }
    return false;
}

Color OffscreenFrame::PixelAt(int x, int y) const {
    if (surface == nullptr || x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are stepped by the pitch, in bytes, because SDL may pad a row beyond width * 4.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    Uint8 red = 0, green = 0, blue = 0, alpha = 0;
    // The surface's own format decides where each channel sits in the 32 bits. For RGB888, which
    // has no alpha, SDL reports 255, so such pixels read as opaque.
    SDL_GetRGBA(pixel, surface->format, &red, &green, &blue, &alpha);
    return Color::FromBytes(red, green, blue, alpha);
}

std::vector<std::uint8_t> OffscreenFrame::RgbaPixels() const {
    std::vector<std::uint8_t> bytes;
    if (surface == nullptr) return bytes;
    bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // RGBA32 is red, green, blue, alpha in memory whatever the byte order.
    if (SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, bytes.data(), width * 4) < 0) {
        Log::Error(std::string("Cannot read the off-screen frame: ") + SDL_GetError());
        // A failed conversion gives an empty array, the same answer as having no surface, rather
        // than a partly filled one.
        bytes.clear();
    }
    return bytes;
}

}  // namespace Engine::Platform::Sdl
