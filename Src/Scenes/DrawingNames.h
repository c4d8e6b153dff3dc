#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/Palette.h"

// The engine's drawing pieces and the game's colours, which every scene that builds a screen names
// again and again, by their short names. Included by the scenes' own .cpp files only.
namespace Scenes {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;
using Engine::Render::Button;
using Engine::Render::Sprite;
using Engine::Render::SpriteShape;
using Engine::Render::TextAlignment;
using Engine::Render::TextLabel;
using Src::Framework::UI::Palette;

}  // namespace Scenes
