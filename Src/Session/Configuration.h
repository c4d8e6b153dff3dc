#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Session {

// The game's settings that are not the player's: where levels come from, where analytics go, the
// advertisement units, the links and the loading-screen time. Built-in defaults, then the
// configuration file, then the environment, then the command line, each overriding the one before.
struct Configuration {
    std::string database;        // a file path (the embedded document when empty) or an http(s) address
    std::string databaseToken;   // access token of a hosted database; never logged
    std::string analyticsCollector;  // address that receives analytics batches; none when empty
    std::string analyticsKey;        // sent with the batches; never logged
    std::string bannerAdUnit = "tenshot-banner";
    std::string interstitialAdUnit = "tenshot-interstitial";
    std::string rewardedAdUnit = "tenshot-rewarded";
    std::string storeLink = "https://tenshot.example/store";
    std::string privacyLink = "https://tenshot.example/privacy";
    float loadingSeconds = 2.0f;

    // Reads the members a file gives; a missing file leaves everything as it is, a broken one is
    // reported in `problem` and also leaves everything as it is.
    bool MergeFile(const std::filesystem::path& path, std::string& problem);
    // TENSHOT_DATABASE_URL, TENSHOT_DATABASE_TOKEN, TENSHOT_ANALYTICS_URL and TENSHOT_ANALYTICS_KEY.
    void MergeEnvironment();
    bool UsesHostedDatabase() const;
};

}  // namespace Session
