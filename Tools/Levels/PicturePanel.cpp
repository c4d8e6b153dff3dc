/*
 * Builds a scene of text, rectangles and dots from pixel positions and renders it off screen on
 * request. The Add methods share one world and one running order number, and pass their positions
 * through WorldPoint. Draw and SavePng each render that world afresh, so a picture holds what was
 * added up to that call, and nothing is ever removed.
 */
#include "PicturePanel.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"

namespace Tools::Levels {

// The camera shows exactly the panel's height in world units, so one unit is one pixel.
PicturePanel::PicturePanel(int panelWidth, int panelHeight, Engine::Color background)
    : width(panelWidth), height(panelHeight), frame(panelWidth, panelHeight) {
    auto& camera = world.CreateObject("Camera").AddComponent<Engine::Render::Camera>(panelHeight * 0.5f);
    camera.SetBackground(background);
}

// Moves the origin from the top-left corner to the centre and turns y upwards. On a 200 by 100
// panel, (0, 0) becomes (-100, 50) and (200, 100) becomes (100, -50).
Engine::Vector3 PicturePanel::WorldPoint(float x, float y) const {
    return {x - width * 0.5f, height * 0.5f - y, 0.0f};
}

void PicturePanel::AddText(const std::string& text, float x, float y, float size, Engine::Color color, bool bold,
                           Engine::Render::TextAlignment alignment) {
    Engine::SceneObject& object = world.CreateObject("Text");
    object.SetPosition(WorldPoint(x, y));
    auto& label = object.AddComponent<Engine::Render::TextLabel>(text, size, color);
    label.SetBold(bold);
    label.SetAlignment(alignment);
    // The counter is shared by text, rectangles and dots, so sorting orders follow the order of
    // the calls: add a background before what stands on it.
    label.SetSortingOrder(nextOrder++);
}

void PicturePanel::AddRectangle(float x, float y, float rectangleWidth, float rectangleHeight, Engine::Color color,
                                float roundness) {
    Engine::SceneObject& object = world.CreateObject("Rectangle");
    // A sprite is placed by its centre, so a 40 by 10 rectangle at (10, 20) is put at (30, 25).
    object.SetPosition(WorldPoint(x + rectangleWidth * 0.5f, y + rectangleHeight * 0.5f));
    auto& sprite = object.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::RoundedRectangle,
                                                               rectangleWidth, rectangleHeight, color);
    sprite.SetCornerRoundness(roundness);
    sprite.SetSortingOrder(nextOrder++);
}

void PicturePanel::AddDot(float centreX, float centreY, float diameter, Engine::Color color) {
    Engine::SceneObject& object = world.CreateObject("Dot");
    object.SetPosition(WorldPoint(centreX, centreY));
    object.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::Circle, diameter, diameter, color)
        .SetSortingOrder(nextOrder++);
}

std::vector<std::uint8_t> PicturePanel::Draw() {
    if (!frame.Draw(world)) return {};
    return frame.RgbaPixels();
}

bool PicturePanel::SavePng(const std::filesystem::path& path, std::string& problem) {
    // The frame's SavePng is not given the world, so the drawing has to come first.
    if (!frame.Draw(world)) {
        problem = "Cannot write the picture '" + path.string() + "': it could not be drawn";
        return false;
    }
    return frame.SavePng(path, &problem);
}

}  // namespace Tools::Levels
