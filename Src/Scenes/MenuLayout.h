#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/LevelsPanel.h"

namespace Engine {
class World;
}

namespace Scenes {

// One of the menu's small panels: a shade over the whole menu that swallows taps, and the card that
// pops in. Buttons holds the card's buttons in the order their captions were given, then the close cross.
struct MenuPanelLayout {
    Engine::Ref<Engine::SceneObject> Root;
    Engine::Ref<Engine::SceneObject> ViewHolder;
    std::vector<Engine::Ref<Engine::Render::Button>> Buttons;
};

// The Levels screen: a shade, a card with its title and close cross, and the list's window with the
// rows that show in it, reused as the list moves.
struct LevelsScreenLayout {
    Engine::Ref<Engine::SceneObject> Root;
    Engine::Ref<Engine::Render::Button> Close;
    std::vector<Src::Framework::UI::LevelsPanel::Row> Rows;
    Engine::Ref<Engine::SceneObject> Selection;
    float ListTop = 0.0f;
    float ListWidth = 0.0f;
    int VisibleRows = 0;
};

// What the menu scene shows: the title, the Play and Levels buttons, the three switches (sound,
// vibration and the colour-blind palette) with their on and off pictures, the privacy-policy link, the
// three panels and the Levels screen (inactive) and the loading screen (active). The buttons come
// without actions; the scene gives them theirs.
struct MenuLayout {
    Engine::Ref<Engine::Render::Button> Play;
    Engine::Ref<Engine::Render::TextLabel> PlayText;
    Engine::Ref<Engine::Render::Button> Levels;
    LevelsScreenLayout LevelsScreen;
    Engine::Ref<Engine::Render::Button> Sound;
    Engine::Ref<Engine::SceneObject> SoundOn;
    Engine::Ref<Engine::SceneObject> SoundOff;
    Engine::Ref<Engine::Render::Button> Vibration;
    Engine::Ref<Engine::SceneObject> VibrationOn;
    Engine::Ref<Engine::SceneObject> VibrationOff;
    Engine::Ref<Engine::Render::Button> ColourBlind;
    Engine::Ref<Engine::SceneObject> ColourBlindOn;
    Engine::Ref<Engine::SceneObject> ColourBlindOff;
    // The title's tiles and their digits, which wear the tile palette.
    std::vector<Engine::Ref<Engine::Render::Sprite>> TitleTiles;
    std::vector<Engine::Ref<Engine::Render::TextLabel>> TitleDigits;
    Engine::Ref<Engine::Render::Button> PrivacyPolicy;
    MenuPanelLayout Review;
    MenuPanelLayout NoNewLevel;
    MenuPanelLayout InternetRequired;
    Engine::Ref<Engine::SceneObject> LoadingScreen;
    // Fills from empty to full while the loading screen is up.
    Engine::Ref<Engine::Render::Sprite> LoadingBar;

    static MenuLayout Build(Engine::World& world);
    // Paints the title's tiles in the standard or the colour-blind palette.
    void PaintTitle(bool colourBlind) const;
    // The panel that tells the player that progress cannot be saved, and why (inactive).
    static MenuPanelLayout BuildSaveProblem(Engine::World& world, const std::string& problem);
};

}  // namespace Scenes
