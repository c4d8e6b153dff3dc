#pragma once

#include <string_view>

#include "Engine/Storage/PreferenceStore.h"

namespace Src::Framework::Main {

// The player's stored switches for the whole process. The app start-up plugs in the store of its
// data folder; until it does, reads give their defaults and writes are dropped, with one warning
// so a missing start-up step does not go unnoticed.
class Preferences {
public:
    Preferences() = delete;

    // The caller keeps ownership; nullptr unplugs.
    static void SetCurrent(Engine::Storage::PreferenceStore* store);
    // The store in use, or nullptr.
    static Engine::Storage::PreferenceStore* Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);

private:
    // The store if there is one; otherwise warns, the first time only.
    static Engine::Storage::PreferenceStore* Store();

    static inline Engine::Storage::PreferenceStore* current = nullptr;
    static inline bool warned = false;
};

}  // namespace Src::Framework::Main
