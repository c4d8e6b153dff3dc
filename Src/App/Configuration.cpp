#include "App/Configuration.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/StorageError.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace App {

namespace {

void Take(const nlohmann::json& document, const char* name, std::string& field) {
    if (document.contains(name) && document[name].is_string()) field = document[name].get<std::string>();
}

constexpr double MaxLoadingSeconds = 24 * 60 * 60;

// Kept within a day: the value becomes a float and a wait. A value that is no number, or is out of
// that range, is said in the log: a mistyped setting must not go unnoticed.
void TakeLoadingSeconds(const nlohmann::json& value, const std::filesystem::path& path, float& seconds) {
    const bool number = value.is_number();
    const double given = number ? value.get<double>() : 0.0;
    const double kept = std::clamp(given, 0.0, MaxLoadingSeconds);
    if (number) seconds = static_cast<float>(kept);
    if (number && kept == given) return;
    Engine::Log::Warning("The configuration file " + path.string() + " gives loadingSeconds as " +
                         value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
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
    nlohmann::json document;
    try {
        document = Engine::Storage::BoundedJson::Parse(text);
    } catch (const Engine::Storage::JsonError& error) {
        problem = "the configuration file " + path.string() + " cannot be read: " + error.what();
        return false;
    }
    if (!document.is_object()) {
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
    if (document.contains("loadingSeconds")) TakeLoadingSeconds(document["loadingSeconds"], path, loadingSeconds);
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

}  // namespace App
