/*
 * Checks that the platform name follows the build until an override replaces it.
 */
#include "Engine/Platform/PlatformInfo.h"

#include <gtest/gtest.h>

namespace Engine::Platform {
namespace {

TEST(PlatformInfoTest, TheNameIsTheBuildsPlatformUnlessATestPretendsOtherwise) {
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(PlatformInfo::BuiltName(), PlatformInfo::Linux);
#endif
    EXPECT_EQ(PlatformInfo::Name(), PlatformInfo::BuiltName());
    PlatformInfo::OverrideForTests(PlatformInfo::Ios);
    EXPECT_EQ(PlatformInfo::Name(), "iOS");
    // The override is set on the class, not on an object, so it would outlast this test if left in
    // place.
    PlatformInfo::ClearOverride();
    EXPECT_EQ(PlatformInfo::Name(), PlatformInfo::BuiltName());
}

}  // namespace
}  // namespace Engine::Platform
