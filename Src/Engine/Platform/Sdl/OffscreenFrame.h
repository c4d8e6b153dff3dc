#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Platform/Sdl/FontLocator.h"
#include "Engine/Platform/Sdl/ShapeTinting.h"
#include "Engine/Platform/Sdl/SdlTypes.h"

namespace Engine {
class World;
}

namespace Engine::Platform::Sdl {

class FrameDrawer;

// A picture of a world drawn in memory, with the same drawer as the window but no window or display:
// for screenshots from the command line and for checking pixels in tests.
class OffscreenFrame {
public:
    // The tinting is the software renderer's own unless asked otherwise; WhileCopying draws the way a
    // graphics card would, so both ways can be checked against each other.
    // The pixels of the picture: ARGB8888, the format the drawer's shapes are made in, or RGB888, what
    // a window's surface is on an X11 desktop, to draw the way the window does.
    enum class Pixels { Argb8888, Rgb888 };

    OffscreenFrame(int width, int height, const FontFiles& fonts = FontLocator::FindDejaVu(),
                   ShapeTinting tinting = ShapeTinting::Automatic, Pixels pixels = Pixels::Argb8888);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // False when the picture could not be set up (logged); drawing then does nothing.
    bool IsReady() const { return renderer != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    bool HasFont() const;
    // Shape textures the drawer keeps for the next frames.
    std::size_t CachedShapes() const;
    // The colour behind the last picture's edges (see FrameDrawer::BeyondPicture).
    Color BeyondPicture() const;

    // Draws the world at this frame's size (the world's own screen size is left alone); false when
    // part of it failed.
    bool Draw(const World& world);
    // Written whole or not at all (see PngFile). On failure the reason, naming the file, goes to
    // `problem` when one is given, else to the log.
    bool SavePng(const std::filesystem::path& path, std::string* problem = nullptr) const;

    // The colour at a pixel (origin top left); clear outside the picture.
    Color PixelAt(int x, int y) const;
    // Every pixel as red, green, blue and alpha bytes, row by row from the top.
    std::vector<std::uint8_t> RgbaPixels() const;

private:
    int width;
    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameDrawer> drawer;
};

}  // namespace Engine::Platform::Sdl
