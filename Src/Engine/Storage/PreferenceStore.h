#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Storage/DataFolder.h"

namespace Engine::Storage {

// The player's switches and counters (sound on, puzzles solved...), kept as whole numbers in
// preferences.json of the data folder. Every change is saved at once, so it survives a crash.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "preferences.json";

    // Loads the file if there is one. A damaged file is logged and whatever is readable in it is kept.
    // The folder must outlive the store.
    explicit PreferenceStore(DataFolder& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;

    // A save that fails is logged; the value stays set for this session. Nothing is saved while a
    // file that could not be read is still in the way (see KeepAside).
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);

private:
    void Load();
    void LoadText(const std::string& text);
    void KeepAside(const std::string& problem);
    void Save() const;

    DataFolder& folder;
    std::map<std::string, int, std::less<>> values;
    // Set when a file that could not be read could not be kept aside either: it stays untouched.
    bool savesRefused = false;
};

}  // namespace Engine::Storage
