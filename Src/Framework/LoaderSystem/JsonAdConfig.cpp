/*
 * Carries the advertisement settings between JSON and a plain record. FromJson picks the members
 * out by name and hands them by position to the constructor, which moves the texts into the
 * fields, and ToJson writes the same names back. The names are spelled out in both directions and
 * once more in JsonAdConfigParser::ParseText, so a renamed member has to change in all three
 * places.
 */
#include "Framework/LoaderSystem/JsonAdConfig.h"

#include <utility>


namespace Src::Framework::LoaderSystem {

// The compiler accepts two arguments of the same type swapped, so callers must keep the order:
// Android before iOS, and banner, interstitial, rewarded video within each.
JsonAdConfig::JsonAdConfig(std::string androidBannerID, std::string androidInterstitialID,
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

// The members under the names of the database node "ad_ids", in this order.
Engine::Storage::JsonValue JsonAdConfig::ToJson() const {
    using Engine::Storage::JsonValue;
    JsonValue json = JsonValue::Object();
    // Empty texts and 0 are written as well, so the object has all its members even for a default
    // record.
    json.Set("android_banner_id", JsonValue::String(android_banner_id))
        .Set("android_interstitial_id", JsonValue::String(android_interstitial_id))
        .Set("android_rewarded_video_id", JsonValue::String(android_rewarded_video_id))
        .Set("ios_banner_id", JsonValue::String(ios_banner_id))
        .Set("ios_interstitial_id", JsonValue::String(ios_interstitial_id))
        .Set("ios_rewarded_video_id", JsonValue::String(ios_rewarded_video_id))
        .Set("interstitial_threshold_time", JsonValue::Float(interstitial_threshold_time))
        .Set("rewarded_video_threshold_time", JsonValue::Float(rewarded_video_threshold_time));
    return json;
}

JsonAdConfig JsonAdConfig::FromJson(const Engine::Storage::JsonView& json) {
    // The order here must match the constructor's parameters, not the JSON, where members are
    // found by name.
    return JsonAdConfig(json.GetString("android_banner_id"), json.GetString("android_interstitial_id"),
                        json.GetString("android_rewarded_video_id"), json.GetString("ios_banner_id"),
                        json.GetString("ios_interstitial_id"), json.GetString("ios_rewarded_video_id"),
                        json.GetFloat("interstitial_threshold_time"), json.GetFloat("rewarded_video_threshold_time"));
}

}  // namespace Src::Framework::LoaderSystem
