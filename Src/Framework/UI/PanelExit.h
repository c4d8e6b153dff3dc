#pragma once

#include <string>

namespace Engine {
class World;
}

namespace Src::Framework::UI {

// The one way out of the win and lose panels: the banner goes, then an interstitial when the pacing
// rule allows one (its end loads the next scene), or the scene at once when it does not.
class PanelExit {
public:
    PanelExit() = delete;

    // `toGame` is the player's choice (the game scene or the menu); `sceneWithoutAd` is what loads
    // when no interstitial is due.
    static void Leave(Engine::World& world, bool toGame, const std::string& sceneWithoutAd);
    // Without a menu in this build of the game, the buttons that lead to it stay where they are.
    static bool HasMenu(const Engine::World& world);
};

}  // namespace Src::Framework::UI
