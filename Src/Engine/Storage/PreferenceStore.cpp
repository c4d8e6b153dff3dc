#include "Engine/Storage/PreferenceStore.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/StorageError.h"

namespace Engine::Storage {

namespace {

std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(DataFolder& dataFolder) : folder(dataFolder) { Load(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PreferenceStore::SetInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), value);
    Save();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    Save();
}

void PreferenceStore::Load() {
    if (!folder.Exists(FileName)) return;
    // The read measures the file first, so a huge one is never read into memory; one that cannot be
    // read at all (over the bound, a pipe, a folder) is kept aside like a damaged one.
    std::string text;
    try {
        text = folder.ReadAllText(FileName);
    } catch (const StorageError& error) {
        KeepAside(std::string("Preferences not loaded: ") + error.what());
        return;
    }
    LoadText(text);
}

// A damaged file costs the player at most the entries that cannot be read; one warning says so.
void PreferenceStore::LoadText(const std::string& text) {
    const std::string where = folder.PathOf(FileName).string();
    nlohmann::json document;
    try {
        document = BoundedJson::Parse(text);
    } catch (const JsonError& error) {
        KeepAside("Preferences '" + where + "' are not valid JSON (" + error.what() + ")");
        return;
    }
    if (!document.is_object()) {
        KeepAside("Preferences '" + where + "' are not a JSON object");
        return;
    }
    std::string skipped;
    for (const auto& [key, value] : document.items()) {
        if (const std::optional<int> number = AsInt(value)) {
            values.insert_or_assign(key, *number);
        } else {
            skipped += skipped.empty() ? key : ", " + key;
        }
    }
    if (!skipped.empty()) {
        Log::Warning("Preferences '" + where + "': ignored entries that are not whole numbers: " + skipped);
    }
}

// The next save would replace the file, and with it whatever the player had in it.
void PreferenceStore::KeepAside(const std::string& problem) {
    try {
        const std::filesystem::path aside = folder.KeepAside(FileName);
        Log::Warning(problem + "; the file is kept as '" + aside.string() + "' and the defaults are used");
    } catch (const StorageError& error) {
        // Whatever the player had in it must not be replaced by a save of the defaults.
        savesRefused = true;
        Log::Warning(problem + "; it cannot be kept aside (" + error.what() +
                     "), so it is left as it is and no preference is saved over it this session");
    }
}

void PreferenceStore::Save() const {
    if (savesRefused) return;
    const nlohmann::json document(values);
    try {
        // Keys come from game code; a stray byte must not stop the other preferences from being saved.
        const std::string text = document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
        folder.WriteAllText(FileName, text + "\n");
    } catch (const StorageError& error) {
        Log::Error(std::string("Preferences not saved: ") + error.what());
    }
}

}  // namespace Engine::Storage
