#pragma once

#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// The same eight settings as JsonAdConfig, as the result of an advertisement settings parser. The
// start-up applies JsonAdConfig directly, so the game never fills one of these.
struct RemoteConfigData {
    std::string android_banner_id;
    std::string android_interstitial_id;
    std::string android_rewarded_video_id;
    std::string ios_banner_id;
    std::string ios_interstitial_id;
    std::string ios_rewarded_video_id;
    // Pacing times in seconds.
    float interstitial_threshold_time = 0.0f;
    float rewarded_video_threshold_time = 0.0f;

    RemoteConfigData() = default;
    RemoteConfigData(std::string androidBannerID, std::string androidInterstitialID, std::string androidRewardedVideoID,
                     std::string iosBannerID, std::string iosInterstitialID, std::string iosRewardedVideoID,
                     float interstitialThresholdTime, float rewardedVideoThresholdTime);

    Engine::Storage::JsonValue ToJson() const;
    // Missing members read as empty texts and 0.
    static RemoteConfigData FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const RemoteConfigData&, const RemoteConfigData&) = default;
};

}  // namespace Src::Framework::LoaderSystem
