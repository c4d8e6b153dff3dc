#pragma once

#include "Engine/Core/Template.h"

namespace Scenes {

// The game scene's templates: the pieces that are copied while the game runs.
class GameTemplates {
public:
    GameTemplates() = delete;

    static Engine::SceneObject& Tile(Engine::World& world);
    static Engine::SceneObject& PlayerTile(Engine::World& world);
    // The nine-by-nine board with its frame, its cell slots and a hit area per column.
    static Engine::SceneObject& Board(Engine::World& world);
    static Engine::SceneObject& Explosion(Engine::World& world);
    static Engine::SceneObject& PointParticle(Engine::World& world);
    static Engine::SceneObject& Anchor(Engine::World& world);

    // Heights of the board's edges, and how far down the column hit areas reach: a strip just below
    // the board, ending above the player's number, so that letting go on the number (or anywhere lower)
    // cancels the aim.
    static constexpr float BoardTop = 4.5f;
    static constexpr float BoardBottom = -4.5f;
    static constexpr float HitAreaBottom = BoardBottom - 0.85f;
};

}  // namespace Scenes
