/*
 * Names the platform picked by preprocessor checks at build time, unless an override held in one
 * function-local static is set.
 */
#include "Engine/Platform/PlatformInfo.h"

#include <optional>
#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Engine::Platform {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> name;
    return name;
}

}  // namespace

std::string_view PlatformInfo::BuiltName() {
    // Android defines __linux__ as well, so it is asked first.
#if defined(__ANDROID__)
    return Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return Ios;
#elif defined(__APPLE__)
    return MacOs;
#elif defined(_WIN32)
    return Windows;
#elif defined(__linux__)
    return Linux;
#else
    return Unknown;
#endif
}

std::string_view PlatformInfo::Name() {
    const auto& name = Override();
    // With an override set, the view points into the stored string, so it must not be kept past
    // the next OverrideForTests or ClearOverride.
    return name ? std::string_view(*name) : BuiltName();
}

void PlatformInfo::OverrideForTests(std::string_view name) { Override() = std::string(name); }

void PlatformInfo::ClearOverride() { Override().reset(); }

}  // namespace Engine::Platform
