#pragma once

#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// The advertisement settings as the database node "ad_ids" delivers them. Only the Android identifiers
// and the two pacing times are applied; the iOS identifiers travel along unused.
// The advertisement settings parsers hand the same record on under the name RemoteConfigData.
struct JsonAdConfig {
    std::string android_banner_id;
    std::string android_interstitial_id;
    std::string android_rewarded_video_id;
    std::string ios_banner_id;
    std::string ios_interstitial_id;
    std::string ios_rewarded_video_id;
    // Pacing times in seconds.
    float interstitial_threshold_time = 0.0f;
    float rewarded_video_threshold_time = 0.0f;

    JsonAdConfig() = default;
    JsonAdConfig(std::string androidBannerID, std::string androidInterstitialID, std::string androidRewardedVideoID,
                 std::string iosBannerID, std::string iosInterstitialID, std::string iosRewardedVideoID,
                 float interstitialThresholdTime, float rewardedVideoThresholdTime);

    Engine::Storage::JsonValue ToJson() const;
    // Missing members read as empty texts and 0.
    static JsonAdConfig FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const JsonAdConfig&, const JsonAdConfig&) = default;
};

}  // namespace Src::Framework::LoaderSystem
