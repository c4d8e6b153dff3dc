#pragma once

#include "Scenes/MenuSettings.h"

namespace Engine {
class World;
}

namespace Scenes {

// The scene a run begins in: the title, Play, the sound and vibration switches, the privacy-policy
// link, the review, no-new-level and internet-required panels, the loading screen of the first
// opening, and the start-up that fills the level files and starts the backend.
class MenuScene {
public:
    static constexpr const char* Name = "MenuScene";

    MenuScene() = delete;

    static void Register(Engine::World& world, MenuSettings settings = {});
    static void Build(Engine::World& world, const MenuSettings& settings = {});
};

}  // namespace Scenes
