/*
 * Each helper sets up one drawable and returns a reference to the component, so a caller can go on
 * adjusting it. AddText and AddSprite create a new object to carry it, while AddScreenShade adds
 * the sprite to an object the caller already has and leaves its position alone.
 */
#include "Scenes/ScenePieces.h"

#include "Scenes/DrawingNames.h"

namespace Scenes {

TextLabel& AddText(World& world, SceneObject* parent, const char* name, Vector3 localPosition, const std::string& text,
                   float size, Color color, int order, bool bold) {
    SceneObject& object = world.CreateObject(name, parent);
    object.SetLocalPosition(localPosition);
    TextLabel& label = object.AddComponent<TextLabel>(text, size, color);
    label.SetBold(bold);
    label.SetSortingOrder(order);
    return label;
}

Sprite& AddSprite(World& world, SceneObject* parent, const char* name, Vector3 localPosition, SpriteShape shape,
                  float width, float height, Color color, int order) {
    SceneObject& object = world.CreateObject(name, parent);
    object.SetLocalPosition(localPosition);
    Sprite& sprite = object.AddComponent<Sprite>(shape, width, height, color);
    sprite.SetSortingOrder(order);
    return sprite;
}

Sprite& AddScreenShade(SceneObject& object, float width, Color color, int order) {
    Sprite& shade = object.AddComponent<Sprite>(SpriteShape::RoundedRectangle, width, ShadeHeight, color);
    // Zero roundness makes the rounded rectangle a plain one, so nothing shows through at its
    // corners.
    shade.SetCornerRoundness(0.0f);
    shade.SetSortingOrder(order);
    return shade;
}

}  // namespace Scenes
