/*
 * Takes the ad settings parser through its two steps: text into a JsonAdConfig, then that record
 * into a RemoteConfigData holding the same eight values. Text that is not a JSON object yields no
 * record, while an object with missing or mistyped members still yields one, with those members at
 * their defaults.
 */
#include "Framework/LoaderSystem/JsonAdConfigParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Framework/LoaderSystem/ParseCases.h"

namespace Src::Framework::LoaderSystem {
namespace {

// All eight values differ, so two members swapped on the way would show in either test.
const JsonAdConfig FullSettings("a-banner", "a-inter", "a-reward", "i-banner", "i-inter", "i-reward", 55.5f, 12.0f);

TEST(JsonAdConfigParserTest, ParseTextReadsTheSettingsAndReportsWhatIsWrongInOneLine) {
    const Testing::ParseCase<JsonAdConfig> cases[] = {
        {"all eight settings", FullSettings.ToJson().Dump(), FullSettings, 0},
        {"whole-number times", R"({"android_banner_id": "b", "android_interstitial_id": "i",
           "android_rewarded_video_id": "r", "ios_banner_id": "", "ios_interstitial_id": "",
           "ios_rewarded_video_id": "", "interstitial_threshold_time": 30, "rewarded_video_threshold_time": 10})",
         JsonAdConfig("b", "i", "r", "", "", "", 30.0f, 10.0f), 0},
        {"missing and mistyped members", R"({"android_banner_id": 7, "interstitial_threshold_time": "soon"})",
         JsonAdConfig(), 1},
        {"not JSON", "{'android_banner_id': 'b'}", std::nullopt, 1},
        {"a string", R"("ad_ids")", std::nullopt, 1},
        {"null", "null", std::nullopt, 1},
    };
    Testing::ExpectParses<JsonAdConfig>(cases, [](const std::string& raw) { return JsonAdConfigParser().ParseText(raw); });
}

TEST(JsonAdConfigParserTest, ParseCarriesTheEightSettingsOverOrNothingWithoutARecord) {
    const JsonAdConfigParser parser;
    // Built from literals instead of from FullSettings, so the expectation does not depend on the
    // record being converted.
    const RemoteConfigData expected("a-banner", "a-inter", "a-reward", "i-banner", "i-inter", "i-reward", 55.5f, 12.0f);
    EXPECT_EQ(parser.Parse(FullSettings), expected);
    EXPECT_FALSE(parser.Parse(std::nullopt).has_value());
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
