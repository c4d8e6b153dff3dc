#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Render/TextLabel.h"

namespace Tools::Levels {

// A flat picture of shapes and text placed in pixels from its top-left corner, drawn by the game's
// own renderer: the captions of a contact sheet and the difficulty chart are made this way.
class PicturePanel {
public:
    PicturePanel(int width, int height, Engine::Color background);

    bool IsReady() const { return frame.IsReady(); }
    int Width() const { return width; }
    int Height() const { return height; }

    // `y` is the middle of the line of text; `size` its font size in pixels.
    void AddText(const std::string& text, float x, float y, float size, Engine::Color color, bool bold = false,
                 Engine::Render::TextAlignment alignment = Engine::Render::TextAlignment::Left);
    // A rectangle by its top-left corner; `roundness` is the corner radius as a share of the shorter side.
    void AddRectangle(float x, float y, float rectangleWidth, float rectangleHeight, Engine::Color color,
                      float roundness = 0.0f);
    void AddDot(float centreX, float centreY, float diameter, Engine::Color color);

    // Every pixel as red, green, blue and alpha bytes, row by row; empty when drawing failed.
    std::vector<std::uint8_t> Draw();
    // False with `problem` naming the file when the picture cannot be drawn or written.
    bool SavePng(const std::filesystem::path& path, std::string& problem);

private:
    Engine::Vector3 WorldPoint(float x, float y) const;

    int width;
    int height;
    int nextOrder = 0;
    Engine::World world;
    Engine::Platform::Sdl::OffscreenFrame frame;
};

}  // namespace Tools::Levels
