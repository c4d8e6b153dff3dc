/*
 * Sends light and medium pulses to the haptic device of the component's world, and stores the
 * player's vibration choice. The pulses follow the running switch in BusSystem and not the stored
 * value, so storing a choice does not change them by itself.
 */
#include "Framework/Main/VibrationManager.h"

#include "Engine/Core/World.h"
#include "Engine/Haptics/HapticDevice.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::Main {

VibrationManager& VibrationManager::Instance() { return FindOrCreateInstance(instance, ObjectName); }

void VibrationManager::VibrateLight() {
    if (BusSystem::IsVibrationOn) GetWorld().Devices().Haptics().Impact(Engine::Haptics::ImpactStrength::Light);
}

void VibrationManager::VibrateMedium() {
    if (BusSystem::IsVibrationOn) GetWorld().Devices().Haptics().Impact(Engine::Haptics::ImpactStrength::Medium);
}

// Stored as 1 for on and 0 for off; with no preference store plugged in, the choice is dropped.
void VibrationManager::EnableVibration() { Preferences::SetInt(PreferenceKey, 1); }

void VibrationManager::DisableVibration() { Preferences::SetInt(PreferenceKey, 0); }

}  // namespace Src::Framework::Main
