#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"

namespace Scenes {

// The small pieces the scenes build their screens from: a named object, placed relative to its
// parent (to the world when it has none), that carries one text or one shape drawn at `order`.
Engine::Render::TextLabel& AddText(Engine::World& world, Engine::SceneObject* parent, const char* name,
                                   Engine::Vector3 localPosition, const std::string& text, float size,
                                   Engine::Color color, int order, bool bold = false);

Engine::Render::Sprite& AddSprite(Engine::World& world, Engine::SceneObject* parent, const char* name,
                                  Engine::Vector3 localPosition, Engine::Render::SpriteShape shape, float width,
                                  float height, Engine::Color color, int order);

}  // namespace Scenes
