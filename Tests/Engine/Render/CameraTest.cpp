#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"

namespace {

using Engine::Vector3;

TEST(CameraTest, ScreenPointsMapToWorldThroughTheViewportAndBack) {
    Engine::World world;
    auto& camera = world.CreateObject("camera").AddComponent<Engine::Render::Camera>(7.0f);
    // A 900 x 1600 screen with the picture in a 900 x 1400 band in the middle.
    camera.SetViewport({0.0f, 0.0625f, 1.0f, 0.875f});
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {{450.0f, 800.0f}, {0.0f, 0.0f}},    // centre
        {{450.0f, 100.0f}, {0.0f, 7.0f}},    // top edge of the band
        {{0.0f, 800.0f}, {-4.5f, 0.0f}},     // left edge: 9 units across
        {{900.0f, 1500.0f}, {4.5f, -7.0f}},  // bottom right of the band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        const Vector3 worldPoint = camera.ScreenToWorld(c.screen, 900, 1600);
        EXPECT_NEAR(worldPoint.x, c.world.x, 1e-4f);
        EXPECT_NEAR(worldPoint.y, c.world.y, 1e-4f);
        const Vector3 back = camera.WorldToScreen(worldPoint, 900, 1600);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
}

}  // namespace
