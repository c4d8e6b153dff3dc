#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Rect.h"

namespace Engine::Render {

// An orthographic camera centred on its object. It shows 2 x OrthographicSize world units of height
// inside its viewport rectangle; the width follows the viewport's shape in pixels.
class Camera : public Component {
public:
    Camera() = default;
    explicit Camera(float halfHeightUnits) : orthographicSize(halfHeightUnits) {}

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float halfHeightUnits) { Change(orthographicSize, halfHeightUnits); }
    Rect Viewport() const { return viewport; }
    void SetViewport(Rect normalised) { Change(viewport, normalised); }
    Color Background() const { return background; }
    void SetBackground(Color color) { Change(background, color); }

    // The viewport in screen pixels, origin top left (x, y of the top-left corner).
    Rect PixelViewport(int screenWidth, int screenHeight) const;
    // Screen pixels (origin top left) to world units, and back.
    Vector3 ScreenToWorld(Vector3 screenPoint, int screenWidth, int screenHeight) const;
    Vector3 WorldToScreen(Vector3 worldPoint, int screenWidth, int screenHeight) const;
    // How many screen pixels one world unit covers.
    float PixelsPerUnit(int screenWidth, int screenHeight) const;

private:
    // The viewport is fitted to the window every frame; only a real change asks for a new picture.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NoteVisibleChange();
    }

    float orthographicSize = 7.0f;
    Rect viewport;
    Color background = Color::FromBytes(0, 0, 0);
};

}  // namespace Engine::Render
