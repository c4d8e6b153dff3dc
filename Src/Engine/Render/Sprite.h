#pragma once

#include "Engine/Core/Vector3.h"
#include "Engine/Render/Renderer.h"

namespace Engine::Render {

enum class SpriteShape { RoundedRectangle, Circle, Bar };

// A flat shape centred on its object, sized in world units and scaled with the object.
class Sprite : public Renderer {
public:
    Sprite() = default;
    Sprite(SpriteShape shapeKind, float widthUnits, float heightUnits, Color tint = Color::White())
        : shape(shapeKind), width(widthUnits), height(heightUnits) {
        SetColor(tint);
    }

    SpriteShape Shape() const { return shape; }
    void SetShape(SpriteShape newShape) { Change(shape, newShape); }
    float Width() const { return width; }
    float Height() const { return height; }
    void SetSize(float widthUnits, float heightUnits) {
        Change(width, widthUnits);
        Change(height, heightUnits);
    }
    // Corner radius of a rounded rectangle, as a share of the shorter side (0 to 0.5).
    float CornerRoundness() const { return cornerRoundness; }
    void SetCornerRoundness(float share) { Change(cornerRoundness, share); }
    // A bar fills from its left edge; 1 is full.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { Change(fillAmount, amount); }

private:
    SpriteShape shape = SpriteShape::RoundedRectangle;
    float width = 1.0f;
    float height = 1.0f;
    float cornerRoundness = 0.2f;
    float fillAmount = 1.0f;
};

}  // namespace Engine::Render
