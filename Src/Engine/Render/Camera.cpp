/*
 * Converts between screen pixels and world units for the part of the screen the camera draws to.
 * PixelViewport places that part in pixels, PixelsPerUnit takes its scale from the height alone,
 * and the two point conversions use both, so they undo each other for x and y.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/SceneObject.h"

namespace Engine::Render {

Rect Camera::PixelViewport(int screenWidth, int screenHeight) const {
    const float width = viewport.width * static_cast<float>(screenWidth);
    const float height = viewport.height * static_cast<float>(screenHeight);
    const float left = viewport.x * static_cast<float>(screenWidth);
    // The viewport's y counts from the bottom, pixels from the top: y 0 and height 0.75 on 800
    // pixels give a top of 200.
    const float top = (1.0f - viewport.y - viewport.height) * static_cast<float>(screenHeight);
    return {left, top, width, height};
}

float Camera::PixelsPerUnit(int screenWidth, int screenHeight) const {
    const Rect pixels = PixelViewport(screenWidth, screenHeight);
    // Half-height 7 in 1400 pixels gives 100; zero or less gives 1, avoiding a division by zero.
    return orthographicSize > 0.0f ? pixels.height / (2.0f * orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorld(Vector3 screenPoint, int screenWidth, int screenHeight) const {
    const Rect pixels = PixelViewport(screenWidth, screenHeight);
    const float scale = PixelsPerUnit(screenWidth, screenHeight);
    const Vector3 centre = Object().Position();
    const float offsetX = screenPoint.x - (pixels.x + pixels.width * 0.5f);
    // Subtracted this way round because pixel y grows downwards and world y upwards.
    const float offsetY = (pixels.y + pixels.height * 0.5f) - screenPoint.y;
    return {centre.x + offsetX / scale, centre.y + offsetY / scale, 0.0f};
}

Vector3 Camera::WorldToScreen(Vector3 worldPoint, int screenWidth, int screenHeight) const {
    const Rect pixels = PixelViewport(screenWidth, screenHeight);
    const float scale = PixelsPerUnit(screenWidth, screenHeight);
    const Vector3 centre = Object().Position();
    return {pixels.x + pixels.width * 0.5f + (worldPoint.x - centre.x) * scale,
            pixels.y + pixels.height * 0.5f - (worldPoint.y - centre.y) * scale, 0.0f};
}

}  // namespace Engine::Render
