#include "Session/Configuration.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Session {

namespace {

void Take(const Engine::Storage::JsonView& document, const char* name, std::string& field) {
    if (document.Get(name).IsString()) field = document.GetString(name);
}

constexpr double MaxLoadingSeconds = 24 * 60 * 60;

// Kept within a day: the value becomes a float and a wait. A value that is no number, or is out of
// that range, is said in the log: a mistyped setting must not go unnoticed.
void TakeLoadingSeconds(const Engine::Storage::JsonView& value, const std::filesystem::path& path, float& seconds) {
    const bool number = value.IsNumber();
    // A number beyond a float is far beyond the range on its side of 0.
    const double beyond = !value.Dump().starts_with("-") ? std::numeric_limits<double>::infinity()
                                                          : -std::numeric_limits<double>::infinity();
    const double given = number ? value.AsFloat(static_cast<float>(beyond)) : 0.0;
    const double kept = std::clamp(given, 0.0, MaxLoadingSeconds);
    if (number) seconds = static_cast<float>(kept);
    if (number && kept == given) return;
    Engine::Log::Warning("The configuration file " + path.string() + " gives loadingSeconds as " +
                         value.Dump() +
                         ", which is no number of seconds from 0 to " +
                         std::to_string(static_cast<int>(MaxLoadingSeconds)) + "; " +
                         (number ? "it is taken as " + std::to_string(static_cast<int>(kept)) : std::string("it is ignored")));
}

void TakeEnvironment(const char* name, std::string& field) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') field = value;
}

}  // namespace

bool Configuration::MergeFile(const std::filesystem::path& path, std::string& problem) {
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) return true;
    // Only a regular file within the bound is read: a pipe put in the file's place would wait for a
    // writer for ever, and a huge file is refused before any of it is read.
    std::string text;
    try {
        text = Engine::Storage::AtomicFile::Read(path, Engine::Storage::JsonText::MaxBytes);
    } catch (const Engine::Storage::StorageError& error) {
        problem = std::string("the configuration file cannot be read: ") + error.what();
        return false;
    }
    Engine::Storage::JsonValue document;
    try {
        document = Engine::Storage::JsonValue::Parse(text);
    } catch (const Engine::Storage::JsonError& error) {
        problem = "the configuration file " + path.string() + " cannot be read: " + error.what();
        return false;
    }
    if (!document.IsObject()) {
        problem = "the configuration file " + path.string() + " is not a JSON object";
        return false;
    }
    Take(document, "database", database);
    Take(document, "databaseToken", databaseToken);
    Take(document, "analyticsCollector", analyticsCollector);
    Take(document, "analyticsKey", analyticsKey);
    Take(document, "bannerAdUnit", bannerAdUnit);
    Take(document, "interstitialAdUnit", interstitialAdUnit);
    Take(document, "rewardedAdUnit", rewardedAdUnit);
    Take(document, "storeLink", storeLink);
    Take(document, "privacyLink", privacyLink);
    if (document.Has("loadingSeconds")) TakeLoadingSeconds(document.Get("loadingSeconds"), path, loadingSeconds);
    return true;
}

void Configuration::MergeEnvironment() {
    TakeEnvironment(Services::Database::RestDatabaseSettings::UrlVariable, database);
    TakeEnvironment(Services::Database::RestDatabaseSettings::TokenVariable, databaseToken);
    TakeEnvironment("TENSHOT_ANALYTICS_URL", analyticsCollector);
    TakeEnvironment("TENSHOT_ANALYTICS_KEY", analyticsKey);
}

bool Configuration::UsesHostedDatabase() const {
    return database.rfind("https://", 0) == 0 || database.rfind("http://", 0) == 0;
}

}  // namespace Session
