/*
 * Pins the JSON form of the ad settings record: member names, their order, how floats are printed,
 * and what reading makes of absent or mistyped members. The typed suite runs the tests for every
 * type listed in AdConfigRecords, so their bodies name just TypeParam.
 */
#include "Framework/LoaderSystem/JsonAdConfig.h"

#include <gtest/gtest.h>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Engine::Storage::JsonValue;

// The database's advertisement settings; the parser hands on the same record as RemoteConfigData.
template <class AdConfig>
class AdConfigRecordTest : public ::testing::Test {};

using AdConfigRecords = ::testing::Types<JsonAdConfig>;
TYPED_TEST_SUITE(AdConfigRecordTest, AdConfigRecords);

TYPED_TEST(AdConfigRecordTest, WritesTheEightMembersInOrderIndented) {
    const TypeParam config("ab", "ai", "ar", "ib", "ii", "ir", 40.0f, 20.5f);

    EXPECT_EQ(config.ToJson().Dump(4), R"({
    "android_banner_id": "ab",
    "android_interstitial_id": "ai",
    "android_rewarded_video_id": "ar",
    "ios_banner_id": "ib",
    "ios_interstitial_id": "ii",
    "ios_rewarded_video_id": "ir",
    "interstitial_threshold_time": 40.0,
    "rewarded_video_threshold_time": 20.5
})");
}

TYPED_TEST(AdConfigRecordTest, PacingTimesAreWrittenWithTheFewestDigits) {
    // As a double, 0.1f is about 0.10000000149, and printing that value in full would put the
    // extra digits into the file.
    const TypeParam config("", "", "", "", "", "", 0.1f, 33.3f);
    const JsonValue json = config.ToJson();

    EXPECT_NE(json.Dump().find(R"("interstitial_threshold_time":0.1,)"), std::string::npos) << json.Dump();
    EXPECT_NE(json.Dump().find(R"("rewarded_video_threshold_time":33.3})"), std::string::npos) << json.Dump();
    EXPECT_EQ(TypeParam::FromJson(json), config);
}

TYPED_TEST(AdConfigRecordTest, ReadsByNameAndMissingMembersReadAsEmptyOrZero) {
    // The number 7 is no string, so that id reads as empty, while the integer 15 is accepted as
    // 15.0f.
    const auto config = TypeParam::FromJson(JsonValue::Parse(
        R"({"rewarded_video_threshold_time":15,"android_banner_id":"banner","ios_banner_id":7,"other":"x"})"));

    EXPECT_EQ(config, TypeParam("banner", "", "", "", "", "", 0.0f, 15.0f));
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
