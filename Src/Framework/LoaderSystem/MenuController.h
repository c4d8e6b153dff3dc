#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Src::Framework::LoaderSystem {

// The main menu's buttons: Play picks between the game, the no-new-level panel and the
// internet-required panel from the level files; the sound and vibration switches live in the
// preferences and the bus. While the menu is on screen the advertisement pacing clocks keep running.
class MenuController final : public Engine::Component {
public:
    static constexpr const char* GameSceneName = "GameScene";
    // Preference keys; 1 is on, 0 off, and a missing key reads as on.
    static constexpr const char* AudioKey = "Audio";
    static constexpr const char* VibrationKey = "Vibration";
    // 1 when the tiles wear the colour-blind palette; a missing key reads as off.
    static constexpr const char* ColourBlindKey = "ColourBlindPalette";

    // Scene settings. Each switch shows one picture of its pair: the "on" one while the switch is on.
    Engine::Ref<Engine::SceneObject> SoundOn;
    Engine::Ref<Engine::SceneObject> SoundOff;
    Engine::Ref<Engine::SceneObject> VibrationOn;
    Engine::Ref<Engine::SceneObject> VibrationOff;
    // The panels' roots, inactive at start; each listens for its event once it is active.
    Engine::Ref<Engine::SceneObject> NoNewLevelPanel;
    Engine::Ref<Engine::SceneObject> InternetRequiredPanel;
    std::string PrivacyPolicyLink;

    void OnPlay();
    void OnAudioClick();
    void OnVibrationClick();
    void OpenPrivacyPolicy();

protected:
    void Start() override;
    void Update() override;

private:
    // The level files are read afresh at every press, so levels downloaded meanwhile count.
    static int StoredLevelCount();
    static int StoredProgress();
    // Writes the flipped switch and returns it; the stored key, not the bus, decides the direction.
    static bool Toggle(const char* key);
    static void Show(const Engine::Ref<Engine::SceneObject>& on, const Engine::Ref<Engine::SceneObject>& off,
                     bool isOn);
    static void OpenPanel(const Engine::Ref<Engine::SceneObject>& panel, void (*raise)());
};

}  // namespace Src::Framework::LoaderSystem
