/*
 * Checks the static Preferences front both with and without a store behind it. The current store
 * is a static pointer that the fixture clears around each test, so it does not keep pointing at a
 * store local to a finished test.
 */
#include "Framework/Main/Preferences.h"

#include <gtest/gtest.h>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace Src::Framework::Main {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::SetCurrent(nullptr); }
    void TearDown() override { Preferences::SetCurrent(nullptr); }
};

TEST_F(PreferencesTest, WithoutAStoreReadsGiveDefaultsWritesAreDroppedAndOneWarningIsLogged) {
    Engine::LogCapture capture;

    // Writes 0 and then reads with a default of 1, so getting 1 back proves the write was dropped.
    Preferences::SetInt("Audio", 0);
    EXPECT_EQ(Preferences::GetInt("Audio", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("Audio"));
    Preferences::SetInt("Vibration", 0);

    const auto lines = capture.Lines();
    // Four calls were made without a store, yet only one warning is expected.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
}

TEST_F(PreferencesTest, WritesAndReadsGoToThePluggedInStore) {
    Testing::TemporaryFolder temporary;
    Engine::Storage::DataFolder folder{temporary.Path()};
    Engine::Storage::PreferenceStore store{folder};
    Engine::LogCapture capture;

    Preferences::SetCurrent(&store);
    Preferences::SetInt("Audio", 0);

    EXPECT_EQ(store.GetInt("Audio", 1), 0);
    EXPECT_TRUE(Preferences::HasKey("Audio"));
    EXPECT_EQ(Preferences::GetInt("Audio", 1), 0);
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace Src::Framework::Main
