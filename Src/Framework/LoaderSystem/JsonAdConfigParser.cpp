/*
 * Turns the downloaded text of the advertisement settings into a record: ParseText parses, checks
 * and builds it, and Parse hands a copy on.
 */
#include "Framework/LoaderSystem/JsonAdConfigParser.h"

#include "Framework/LoaderSystem/DownloadedJson.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;

std::optional<RemoteConfigData> JsonAdConfigParser::Parse(const std::optional<JsonAdConfig>& data) const {
    if (!data) return std::nullopt;
    return *data;
}

std::optional<JsonAdConfig> JsonAdConfigParser::ParseText(std::string_view rawJson) const {
    DownloadedJson check("The advertisement settings from the database");
    const std::optional<JsonValue> json = check.ParseObject(rawJson);
    if (!json) return std::nullopt;
    for (const char* member : {"android_banner_id", "android_interstitial_id", "android_rewarded_video_id",
                               "ios_banner_id", "ios_interstitial_id", "ios_rewarded_video_id"}) {
        // No finding ends the read: `check` gathers them, Report follows the last check so that
        // one line can cover them all, and the record is built either way.
        check.ExpectString(*json, member, "");
    }
    check.ExpectNumber(*json, "interstitial_threshold_time", "");
    check.ExpectNumber(*json, "rewarded_video_threshold_time", "");
    check.Report();
    return JsonAdConfig::FromJson(*json);
}

}  // namespace Src::Framework::LoaderSystem
