/*
 * Builds a wired number tile for tests, together with the colours it starts with. BuildTile needs
 * nothing but a world, so tests can hand it to World::Instantiate as a template. The colours are
 * shared constants, which lets a test compare against the very values the tile was built from.
 */
#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

namespace Src::Framework::GameBoard::NumberSystem::Testing {

inline constexpr Engine::Color TileBackground = Engine::Color::FromBytes(30, 60, 160);
inline constexpr Engine::Color TileForeground = Engine::Color::FromBytes(70, 120, 230);
inline constexpr Engine::Color TileText = Engine::Color::FromBytes(250, 250, 240);

// A tile shaped like the game's: the tile component on the root, its sprites and label on children.
inline Engine::SceneObject& BuildTile(Engine::World& world) {
    using Engine::Render::Sprite;
    using Engine::Render::SpriteShape;
    Engine::SceneObject& root = world.CreateObject("Tile");
    auto& background = world.CreateObject("Background", &root).AddComponent<Sprite>(
        SpriteShape::RoundedRectangle, 0.95f, 0.95f, TileBackground);
    auto& foreground = world.CreateObject("Foreground", &root).AddComponent<Sprite>(
        SpriteShape::RoundedRectangle, 0.8f, 0.8f, TileForeground);
    auto& label = world.CreateObject("Label", &root).AddComponent<Engine::Render::TextLabel>("", 0.6f, TileText);
    auto& tile = root.AddComponent<NumberTransform>();
    // Tests reach the sprites and the label through these references, so they must point at the
    // children made above.
    tile.NumberText = label;
    tile.BackgroundSprite = background;
    tile.ForegroundSprite = foreground;
    // These repeat the colours given to the children, so a new tile already shows its original
    // colours; change both places together.
    tile.OriginalBGColor = TileBackground;
    tile.OriginalFGColor = TileForeground;
    tile.OriginalTextColor = TileText;
    return root;
}

}  // namespace Src::Framework::GameBoard::NumberSystem::Testing
