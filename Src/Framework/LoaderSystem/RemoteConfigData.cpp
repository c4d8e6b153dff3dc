/*
 * Builds the record of advertisement settings and hands both directions of its JSON conversion to
 * shared helpers, so the mapping of members is not repeated here.
 */
#include "Framework/LoaderSystem/RemoteConfigData.h"

#include <utility>

#include "Framework/LoaderSystem/AdConfigJson.h"

namespace Src::Framework::LoaderSystem {

// The first six parameters are all strings and the last two both floats, so a swapped pair still
// compiles: keep banner, interstitial, rewarded video, with Android before iOS. Strings are taken
// by value and then moved, which spares a temporary a copy.
RemoteConfigData::RemoteConfigData(std::string androidBannerID, std::string androidInterstitialID,
                                   std::string androidRewardedVideoID, std::string iosBannerID,
                                   std::string iosInterstitialID, std::string iosRewardedVideoID,
                                   float interstitialThresholdTime, float rewardedVideoThresholdTime)
    : android_banner_id(std::move(androidBannerID)),
      android_interstitial_id(std::move(androidInterstitialID)),
      android_rewarded_video_id(std::move(androidRewardedVideoID)),
      ios_banner_id(std::move(iosBannerID)),
      ios_interstitial_id(std::move(iosInterstitialID)),
      ios_rewarded_video_id(std::move(iosRewardedVideoID)),
      interstitial_threshold_time(interstitialThresholdTime),
      rewarded_video_threshold_time(rewardedVideoThresholdTime) {}

Engine::Storage::JsonValue RemoteConfigData::ToJson() const { return AdConfigToJson(*this); }

RemoteConfigData RemoteConfigData::FromJson(const Engine::Storage::JsonView& json) {
    return AdConfigFromJson<RemoteConfigData>(json);
}

}  // namespace Src::Framework::LoaderSystem
