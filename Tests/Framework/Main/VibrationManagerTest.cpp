/*
 * Checks that VibrationManager passes impacts to the haptic device, stores the player's choice and
 * lives as long as its scene. Two separate states matter here: the BusSystem flag decides whether
 * an impact reaches the device, while enabling and disabling write only to the preference store.
 * The fixture plugs in a store on a temporary folder and resets the bus, since both are reached
 * through static state.
 */
#include "Framework/Main/VibrationManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Haptics/HapticDevice.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::Main {
namespace {

using Engine::Haptics::ImpactStrength;

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        Preferences::SetCurrent(&store);
    }
    void TearDown() override {
        // Unplugged here because the store is a member of the fixture and is destroyed soon after.
        Preferences::SetCurrent(nullptr);
        BusSystem::ResetForTests();
    }

    // The order of these members matters: the data folder uses the temporary path and the store
    // uses the data folder, so each must be built after the one it needs.
    Testing::TemporaryFolder temporary;
    Engine::Storage::DataFolder folder{temporary.Path()};
    Engine::Storage::PreferenceStore store{folder};
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
};

TEST_F(VibrationManagerTest, ImpactsReachTheDeviceInOrderWhileVibrationIsOn) {
    VibrationManager& manager = VibrationManager::Instance();
    manager.VibrateLight();
    manager.VibrateMedium();
    manager.VibrateLight();

    const std::vector<ImpactStrength> expected{ImpactStrength::Light, ImpactStrength::Medium, ImpactStrength::Light};
    EXPECT_EQ(platform.Haptics().Impacts(), expected);
}

TEST_F(VibrationManagerTest, WithVibrationOffNoImpactReachesTheDevice) {
    BusSystem::IsVibrationOn = false;
    VibrationManager& manager = VibrationManager::Instance();
    manager.VibrateLight();
    manager.VibrateMedium();

    EXPECT_TRUE(platform.Haptics().Impacts().empty());
}

TEST_F(VibrationManagerTest, EnableAndDisableChangeOnlyTheStoredPreference) {
    VibrationManager& manager = VibrationManager::Instance();

    manager.DisableVibration();
    // The default of -1 is neither choice, so reading 0 proves that a value was really stored.
    EXPECT_EQ(store.GetInt(VibrationManager::PreferenceKey, -1), 0);
    EXPECT_TRUE(BusSystem::IsVibrationOn);
    // The flag is still on, so this impact gets through even though the stored preference now says
    // off.
    manager.VibrateLight();
    EXPECT_EQ(platform.Haptics().Impacts().size(), 1u);

    // Turned off by hand so that a manager that switched the flag back on while enabling would be
    // caught.
    BusSystem::IsVibrationOn = false;
    manager.EnableVibration();
    EXPECT_EQ(store.GetInt(VibrationManager::PreferenceKey, -1), 1);
    EXPECT_FALSE(BusSystem::IsVibrationOn);
    // The choice is on disk, not only in this store.
    EXPECT_EQ(Engine::Storage::PreferenceStore(folder).GetInt(VibrationManager::PreferenceKey, -1), 1);
}

TEST_F(VibrationManagerTest, EndsWithItsSceneAndTheNextSceneGetsANewOne) {
    // The scene builder is empty, so a manager found after loading cannot have come from the scene
    // itself.
    world.RegisterScene("Game", [](Engine::World&) {});
    const Engine::Ref<VibrationManager> before = VibrationManager::Instance();

    world.LoadScene("Game");
    platform.RunFrames(1);

    // The reference turns false by itself once the old scene's manager is gone.
    EXPECT_FALSE(before);
    const Engine::Ref<VibrationManager> after = VibrationManager::Instance();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Object().Name(), VibrationManager::ObjectName);
    EXPECT_EQ(&VibrationManager::Instance(), after.Get());
}

TEST_F(VibrationManagerTest, AManagerAlreadyInTheSceneIsFoundInsteadOfMade) {
    // Placed on an object with another name, so it must be found by its component and not by the
    // object's name.
    VibrationManager& placed = world.CreateObject("Haptics").AddComponent<VibrationManager>();

    EXPECT_EQ(&VibrationManager::Instance(), &placed);
    EXPECT_EQ(world.FindObject(VibrationManager::ObjectName), nullptr);
}

}  // namespace
}  // namespace Src::Framework::Main
