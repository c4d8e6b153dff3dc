/*
 * Builds a picture in one tightly packed RGBA byte buffer, four bytes a pixel with rows from the
 * top. The constructor or LoadPng gives the buffer its size; Paste and FillRectangle then clip to
 * the canvas and write through At, and PixelAt and SavePng read the same bytes back. A canvas
 * whose setup failed keeps an empty buffer, which IsReady reports, and the drawing, reading and
 * saving methods test that before touching a pixel.
 */
#include "Engine/Platform/Sdl/ImageCanvas.h"

#include "Engine/Platform/Sdl/ColorByte.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Sdl/PngFile.h"

namespace Engine::Platform::Sdl {

ImageCanvas::ImageCanvas(int canvasWidth, int canvasHeight, Color background) {
    if (canvasWidth < 1 || canvasHeight < 1 || canvasWidth > LargestSide || canvasHeight > LargestSide) {
        Log::Error("A picture of " + std::to_string(canvasWidth) + " x " + std::to_string(canvasHeight) +
                   " pixels cannot be made");
        // Returning before the resize leaves width and height at 0 and the buffer empty, so the
        // canvas stays not ready instead of throwing.
        return;
    }
    width = canvasWidth;
    height = canvasHeight;
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    FillRectangle(0, 0, width, height, background);
}

bool ImageCanvas::Paste(int x, int y, int blockWidth, int blockHeight, const std::vector<std::uint8_t>& rgba) {
    // Negative sizes are refused before the byte count is compared, because the casts to size_t
    // would turn them into huge numbers.
    if (!IsReady() || blockWidth < 0 || blockHeight < 0 ||
        rgba.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight) * 4) {
        return false;
    }
    // The block is cut to the canvas columns. With x = -3 and a 10 pixel wide block, left is 0 and
    // right is 7, so 7 pixels a row are copied, starting 3 pixels into the source row.
    const int left = std::max(x, 0);
    const int right = std::min(x + blockWidth, width);
    // A block wholly beside the canvas counts as pasted. Without this return a negative right -
    // left would become an enormous memcpy length.
    if (left >= right) return true;
    for (int row = std::max(y, 0); row < std::min(y + blockHeight, height); ++row) {
        const std::uint8_t* source = rgba.data() + (static_cast<std::size_t>(row - y) * blockWidth + (left - x)) * 4;
        std::memcpy(At(left, row), source, static_cast<std::size_t>(right - left) * 4);
    }
    return true;
}

void ImageCanvas::FillRectangle(int x, int y, int rectangleWidth, int rectangleHeight, Color color) {
    if (!IsReady()) return;
    const std::uint8_t bytes[4] = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    for (int row = std::max(y, 0); row < std::min(y + rectangleHeight, height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + rectangleWidth, width); ++column) {
            std::memcpy(At(column, row), bytes, 4);
        }
    }
}

Color ImageCanvas::PixelAt(int x, int y) const {
    if (!IsReady() || x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

bool ImageCanvas::SavePng(const std::filesystem::path& path, std::string* problem) const {
    const auto fail = [&](const std::string& reason) {
        if (problem != nullptr) {
            *problem = reason;
        } else {
            Log::Error(reason);
        }
        return false;
    };
    if (!IsReady()) return fail("Cannot write the picture '" + path.string() + "': there is no picture");
    // The surface only borrows the bytes while they are written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return fail("Cannot write the picture '" + path.string() + "': " + SDL_GetError());
    std::string reason;
    const bool saved = PngFile::Write(surface, path, reason);
    SDL_FreeSurface(surface);
    // Reached after the surface is freed on both outcomes; fail runs only when saving failed, and
    // itself returns false.
    return saved || fail(reason);
}

ImageCanvas ImageCanvas::LoadPng(const std::filesystem::path& path) {
    ImageCanvas canvas;
    PngFile::Picture picture;
    std::string problem;
    if (!PngFile::Read(path, LargestSide, picture, problem)) {
        Log::Error(problem);
        return canvas;
    }
    canvas.width = picture.width;
    canvas.height = picture.height;
    canvas.pixels = std::move(picture.rgba);
    return canvas;
}

}  // namespace Engine::Platform::Sdl
