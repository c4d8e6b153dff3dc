#pragma once

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// JsonAdConfig and RemoteConfigData share their eight members, so they share the JSON of them too:
// the names of the database node "ad_ids", in this order.
template <class AdConfig>
Engine::Storage::JsonValue AdConfigToJson(const AdConfig& config) {
    using Engine::Storage::JsonValue;
    JsonValue json = JsonValue::Object();
    json.Set("android_banner_id", JsonValue::String(config.android_banner_id))
        .Set("android_interstitial_id", JsonValue::String(config.android_interstitial_id))
        .Set("android_rewarded_video_id", JsonValue::String(config.android_rewarded_video_id))
        .Set("ios_banner_id", JsonValue::String(config.ios_banner_id))
        .Set("ios_interstitial_id", JsonValue::String(config.ios_interstitial_id))
        .Set("ios_rewarded_video_id", JsonValue::String(config.ios_rewarded_video_id))
        .Set("interstitial_threshold_time", JsonValue::Float(config.interstitial_threshold_time))
        .Set("rewarded_video_threshold_time", JsonValue::Float(config.rewarded_video_threshold_time));
    return json;
}

// Missing members read as empty texts and 0.
template <class AdConfig>
AdConfig AdConfigFromJson(const Engine::Storage::JsonView& json) {
    return AdConfig(json.GetString("android_banner_id"), json.GetString("android_interstitial_id"),
                    json.GetString("android_rewarded_video_id"), json.GetString("ios_banner_id"),
                    json.GetString("ios_interstitial_id"), json.GetString("ios_rewarded_video_id"),
                    json.GetFloat("interstitial_threshold_time"), json.GetFloat("rewarded_video_threshold_time"));
}

}  // namespace Src::Framework::LoaderSystem
