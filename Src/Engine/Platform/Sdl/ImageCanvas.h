#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"

namespace Engine::Platform::Sdl {

// A picture put together from others: blocks of pixels pasted onto a plain background, and plain
// rectangles, written out as a PNG. Contact sheets of several drawn frames are made this way.
class ImageCanvas {
public:
    // Sizes below one pixel, or so large that the picture would not fit in memory, make an empty canvas.
    ImageCanvas(int width, int height, Color background);

    bool IsReady() const { return !pixels.empty(); }
    int Width() const { return width; }
    int Height() const { return height; }

    // Copies a block of red, green, blue and alpha bytes (row by row from the top) with its top-left
    // corner at (x, y); what falls outside the canvas is cut off, and a block of the wrong byte count is
    // ignored (false).
    bool Paste(int x, int y, int blockWidth, int blockHeight, const std::vector<std::uint8_t>& rgba);
    void FillRectangle(int x, int y, int rectangleWidth, int rectangleHeight, Color color);
    // The colour at a pixel (origin top left); clear outside the canvas.
    Color PixelAt(int x, int y) const;
    // Written whole or not at all (see PngFile). On failure the reason, naming the file, goes to
    // `problem` when one is given, else to the log.
    bool SavePng(const std::filesystem::path& path, std::string* problem = nullptr) const;
    // A picture read back from a PNG file (to check what was written); empty when it cannot be read.
    static ImageCanvas LoadPng(const std::filesystem::path& path);

    // The largest canvas side, far above any contact sheet, so a bad size cannot ask for gigabytes.
    static constexpr int LargestSide = 16384;

private:
    ImageCanvas() = default;
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace Engine::Platform::Sdl
