#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"

namespace Scenes {

// Taller than the view of the tallest phone, where the page shows the world above and below the
// picture: a shade has no edge anywhere on the screen.
constexpr float ShadeHeight = 32.0f;

// The small pieces the scenes build their screens from: a named object, placed relative to its
// parent (to the world when it has none), that carries one text or one shape drawn at `order`.
Engine::Render::TextLabel& AddText(Engine::World& world, Engine::SceneObject* parent, const char* name,
                                   Engine::Vector3 localPosition, const std::string& text, float size,
                                   Engine::Color color, int order, bool bold = false);

Engine::Render::Sprite& AddSprite(Engine::World& world, Engine::SceneObject* parent, const char* name,
                                  Engine::Vector3 localPosition, Engine::Render::SpriteShape shape, float width,
                                  float height, Engine::Color color, int order);

// A square-cornered layer, `width` wide and ShadeHeight tall, on `object` itself: it dims or hides
// what is drawn below `order`.
Engine::Render::Sprite& AddScreenShade(Engine::SceneObject& object, float width, Engine::Color color, int order);

}  // namespace Scenes
