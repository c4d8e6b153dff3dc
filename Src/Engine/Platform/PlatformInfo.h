#pragma once

#include <string_view>

namespace Engine::Platform {

// Which operating system the game was built for. Some services behave differently per platform (iOS
// asks the player before anything may track them), and tests need to pretend to be another one.
class PlatformInfo {
public:
    static constexpr std::string_view Linux = "Linux";
    static constexpr std::string_view Windows = "Windows";
    static constexpr std::string_view MacOs = "macOS";
    static constexpr std::string_view Ios = "iOS";
    static constexpr std::string_view Android = "Android";
    static constexpr std::string_view Unknown = "Unknown";

    // The overridden name while a test has set one, else the build's own platform.
    static std::string_view Name();
    // The name the compiler builds for, whatever a test pretends.
    static std::string_view BuiltName();

    // Tests only: pretend to run on `name` until ClearOverride.
    static void OverrideForTests(std::string_view name);
    static void ClearOverride();
};

}  // namespace Engine::Platform
