#pragma once

namespace Engine {
class World;
}

namespace Scenes {

// The scene where a level is played: camera, board, player number, aiming, the turn's checkers, the
// score, moves and level labels, the praise text, the objective panel and the effect pools.
class GameScene {
public:
    static constexpr const char* Name = "GameScene";

    GameScene() = delete;

    static void Register(Engine::World& world);
    static void Build(Engine::World& world);
};

}  // namespace Scenes
