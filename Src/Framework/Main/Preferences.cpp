/*
 * Passes the player's settings on to the plugged-in store. Reads and writes fetch it through
 * Store, so that one place notices when it is missing, and each of them then checks for nullptr
 * itself.
 */
#include "Framework/Main/Preferences.h"

#include "Engine/Core/Log.h"

namespace Src::Framework::Main {

void Preferences::SetCurrent(Engine::Storage::PreferenceStore* store) {
    current = store;
    // Plugging in or unplugging makes the warning ready again, so a later gap is reported once
    // more.
    warned = false;
}

// Reads the field directly, so merely asking does not use up the one warning.
Engine::Storage::PreferenceStore* Preferences::Current() { return current; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Engine::Storage::PreferenceStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

bool Preferences::HasKey(std::string_view key) {
    Engine::Storage::PreferenceStore* store = Store();
    return store && store->HasKey(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    if (Engine::Storage::PreferenceStore* store = Store()) store->SetInt(key, value);
}

Engine::Storage::PreferenceStore* Preferences::Store() {
    if (!current && !warned) {
        warned = true;
        Engine::Log::Warning("No preference store is set: the player's settings are not kept this session");
    }
    return current;
}

}  // namespace Src::Framework::Main
