#include "App/Configuration.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "Engine/Storage/BoundedJson.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace App {

namespace {

void Take(const nlohmann::json& document, const char* name, std::string& field) {
    if (document.contains(name) && document[name].is_string()) field = document[name].get<std::string>();
}

constexpr double MaxLoadingSeconds = 24 * 60 * 60;

void TakeEnvironment(const char* name, std::string& field) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') field = value;
}

}  // namespace

bool Configuration::MergeFile(const std::filesystem::path& path, std::string& problem) {
    // Reading a pipe put in the file's place would wait for a writer for ever.
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem = "the configuration file " + path.string() + " is not a regular file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;
    // Read no further than one chunk past the bound: a larger file is refused all the same.
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= Engine::Storage::JsonText::MaxBytes && file.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    const auto document = Engine::Storage::BoundedJson::TryParse(text);
    if (!document || !document->is_object()) {
        problem = "the configuration file " + path.string() + " is not a JSON object within " +
                  std::to_string(Engine::Storage::JsonText::MaxBytes) + " bytes and " +
                  std::to_string(Engine::Storage::JsonText::MaxDepth) + " levels of nesting";
        return false;
    }
    Take(*document, "database", database);
    Take(*document, "databaseToken", databaseToken);
    Take(*document, "analyticsCollector", analyticsCollector);
    Take(*document, "analyticsKey", analyticsKey);
    Take(*document, "bannerAdUnit", bannerAdUnit);
    Take(*document, "interstitialAdUnit", interstitialAdUnit);
    Take(*document, "rewardedAdUnit", rewardedAdUnit);
    Take(*document, "storeLink", storeLink);
    Take(*document, "privacyLink", privacyLink);
    if (document->contains("loadingSeconds") && (*document)["loadingSeconds"].is_number()) {
        // Kept within a day: the value becomes a float and a wait.
        const double seconds = (*document)["loadingSeconds"].get<double>();
        loadingSeconds = static_cast<float>(std::clamp(seconds, 0.0, MaxLoadingSeconds));
    }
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
