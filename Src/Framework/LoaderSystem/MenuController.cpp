/*
 * Turns menu presses into a scene change, a panel or a flipped preference, working from stored
 * state and keeping no copy of it in the component. Start brings the saved switches to the bus and
 * the pictures, and each switch press repeats that path in the order preference, bus, picture.
 * Play compares the stored position with the number of stored levels; a read that throws is logged
 * and counts as 0, so a press still leads to one of the three outcomes.
 */
#include "Framework/LoaderSystem/MenuController.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::LoaderSystem {

using Main::BusSystem;
using Main::Preferences;

void MenuController::Start() {
    // Back in the menu, Play plays the stored progress again.
    LevelChoice::Clear();
    BusSystem::IsAudioOn = Preferences::GetInt(AudioKey, 1) != 0;
    Show(SoundOn, SoundOff, BusSystem::IsAudioOn);
    BusSystem::IsVibrationOn = Preferences::GetInt(VibrationKey, 1) != 0;
    Show(VibrationOn, VibrationOff, BusSystem::IsVibrationOn);
}

void MenuController::Update() {
    // Time spent in the menu counts towards the pacing of the advertisements.
    const float frame = GetWorld().GetClock().DeltaTime();
    BusSystem::InterstitialShownTime += frame;
    BusSystem::RewardedVideoShownTime += frame;
}

void MenuController::OnPlay() {
    const int count = StoredLevelCount();
    const int lastLevelNo = StoredProgress();
    // Positions count from 0: with 10 levels, progress 9 opens the last one and 10 brings up the
    // no-new-level panel. An empty or unreadable list gives count 0, which no progress is below,
    // so it ends at the internet panel.
    if (lastLevelNo < count) {
        GetWorld().LoadScene(GameSceneName);
    } else if (count > 0) {
        OpenPanel(NoNewLevelPanel, &BusSystem::CallNoNewLevelEvent);
    } else {
        OpenPanel(InternetRequiredPanel, &BusSystem::CallNoInternetEvent);
    }
}

void MenuController::OnAudioClick() {
    BusSystem::IsAudioOn = Toggle(AudioKey);
    Show(SoundOn, SoundOff, BusSystem::IsAudioOn);
}

void MenuController::OnVibrationClick() {
    BusSystem::IsVibrationOn = Toggle(VibrationKey);
    Show(VibrationOn, VibrationOff, BusSystem::IsVibrationOn);
}

void MenuController::OpenPrivacyPolicy() {
    if (!GetWorld().Devices().Links().Open(PrivacyPolicyLink)) {
        Engine::Log::Warning("The privacy policy '" + PrivacyPolicyLink + "' could not be opened");
    }
}

int MenuController::StoredLevelCount() {
    try {
        return static_cast<int>(LevelFiles::LevelList()->levels.size());
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 0;
    }
}

int MenuController::StoredProgress() {
    try {
        // A damaged negative position must not send the player into a game with no levels.
        return std::max(0, LevelFiles::ReadProgress().lastLevelNo);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 0;
    }
}

bool MenuController::Toggle(const char* key) {
    // With no stored key the default 1 makes this false, so the first press writes 0 and switches
    // off.
    const bool turnOn = Preferences::GetInt(key, 1) == 0;
    Preferences::SetInt(key, turnOn ? 1 : 0);
    return turnOn;
}

void MenuController::Show(const Engine::Ref<Engine::SceneObject>& on, const Engine::Ref<Engine::SceneObject>& off,
                          bool isOn) {
    // Each picture is tested by itself, so a scene may set just one of the pair.
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void MenuController::OpenPanel(const Engine::Ref<Engine::SceneObject>& panel, void (*raise)()) {
    // The panel listens only while active, so it must be up before its event is raised.
    if (panel) panel->SetActive(true);
    // Raised even when the scene has no panel set.
    raise();
}

}  // namespace Src::Framework::LoaderSystem
