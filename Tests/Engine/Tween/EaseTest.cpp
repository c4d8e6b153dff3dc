/*
 * Checks the easing curves at their start, middle and end. One table drives both tests, so a curve
 * added to it is also checked for running from 0 to 1.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Engine::Tween {
namespace {

constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
// Used by the InBack and OutBack rows. It takes InBack below 0 at the midpoint, 0.25 * (1.35079 -
// 1.70158) = about -0.0877, and OutBack as far above 1, about 1.0877.
constexpr float backSwing = 1.70158f;

struct MidpointCase {
    const char* name;
    Ease ease;
    float atHalf;
};

// Values of the usual closed forms at progress 0.5, worked out by hand.
const MidpointCase midpointCases[] = {
    {"Linear", Ease::Linear, 0.5f},
    {"InQuad", Ease::InQuad, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.5f},
    {"InCubic", Ease::InCubic, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.5f},
    {"InBack", Ease::InBack, 0.25f * ((backSwing + 1.0f) * 0.5f - backSwing)},
    {"OutBack", Ease::OutBack, 1.0f + 0.25f * (backSwing - (backSwing + 1.0f) * 0.5f)},
    {"InOutBack", Ease::InOutBack, 0.5f},
    {"OutElastic", Ease::OutElastic,
     1.0f + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 4.0f * halfPi / 0.3f)},
    {"OutBounce", Ease::OutBounce, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
    {"InSine", Ease::InSine, 1.0f - std::cos(halfPi / 2.0f)},
    {"OutSine", Ease::OutSine, std::sin(halfPi / 2.0f)},
    {"InOutSine", Ease::InOutSine, 0.5f},
};

TEST(EaseTest, EachCurveHasItsShapeAtTheMidpoint) {
    for (const MidpointCase& testCase : midpointCases) {
        SCOPED_TRACE(testCase.name);
        // The tolerance absorbs float rounding in the sin, cos and pow terms. OutBounce, for one,
        // should come to 0.765625.
        EXPECT_NEAR(ApplyEase(testCase.ease, 0.5f), testCase.atHalf, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    for (const MidpointCase& testCase : midpointCases) {
        SCOPED_TRACE(testCase.name);
        // Near and not equal, because a curve built on sine or cosine can miss its ends by a
        // rounding error.
        EXPECT_NEAR(ApplyEase(testCase.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(testCase.ease, 1.0f), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace Engine::Tween
