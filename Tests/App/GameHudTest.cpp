#include "Scenes/GameHud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "App/ReplayCommand.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Render/Camera.h"
#include "Framework/Main/BusSystem.h"

namespace {

using Engine::Color;
using Src::Framework::Main::BusSystem;

bool Reddish(Color pixel) { return pixel.r - pixel.g > 0.12f && pixel.r - pixel.b > 0.1f; }

// Lighter than the top bar's face by far, and not the badge's red: the caption's letters.
bool Lettering(Color pixel) { return !Reddish(pixel) && pixel.r + pixel.g + pixel.b > 0.9f; }

struct Rows {
    int lowestLetter = -1;
    int topBadge = -1;
};

// Scans a band as wide as the caption, from well above it down to the middle of the badge.
Rows ScanMovesColumn(const Engine::Platform::Sdl::OffscreenFrame& frame, Engine::World& world) {
    Rows rows;
    const auto* camera = world.FindFirst<Engine::Render::Camera>();
    const Engine::SceneObject* caption = world.FindObject("Moves Caption");
    const Engine::SceneObject* alarm = world.FindObject("Alarm");
    if (camera == nullptr || caption == nullptr || alarm == nullptr) return rows;
    const int width = world.ScreenWidth();
    const int height = world.ScreenHeight();
    const Engine::Vector3 captionCentre = caption->Position();
    const Engine::Vector3 from =
        camera->WorldToScreen({captionCentre.x - 0.45f, captionCentre.y + 0.3f, 0.0f}, width, height);
    const Engine::Vector3 to = camera->WorldToScreen({captionCentre.x + 0.45f, alarm->Position().y, 0.0f}, width, height);
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y) {
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            const Color pixel = frame.PixelAt(x, y);
            if (Lettering(pixel)) rows.lowestLetter = y;
            if (Reddish(pixel) && rows.topBadge < 0) rows.topBadge = y;
        }
    }
    return rows;
}

TEST(GameHudTest, TheLowMovesBadgeStaysClearOfTheMovesCaptionAtEveryWindowSize) {
    struct Size {
        int width;
        int height;
    };
    // Phones from small to tall, the default window, a desktop in landscape and a large portrait one.
    const Size sizes[] = {{320, 480}, {390, 844}, {540, 840}, {1280, 800}, {1440, 2560}};
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        BusSystem::ResetForTests();
        Engine::Platform::Sdl::OffscreenFrame frame(size.width, size.height);
        ASSERT_TRUE(frame.IsReady());
        App::ReplayOptions options;
        // Three moves, one shot that clears nothing: two are left and the badge is up.
        options.levelJson = R"({"encodedLevel":"12;","remainingMoves":3,"presetNumbers":[5]})";
        options.shots = "4";
        std::ostringstream out;
        std::ostringstream errors;
        Rows rows;
        bool badgeUp = false;
        ASSERT_EQ(App::ReplayCommand::Run(options, out, errors,
                                          [&](Engine::World& world) {
                                              world.SetScreenSize(size.width, size.height);
                                              world.Step(1.0f / 60.0f);
                                              const Engine::SceneObject* alarm = world.FindObject("Alarm");
                                              badgeUp = alarm != nullptr && alarm->ActiveInHierarchy();
                                              // Only the caption's letters are looked for, not the number's.
                                              if (Engine::SceneObject* value = world.FindObject("Moves")) {
                                                  value->SetActive(false);
                                              }
                                              if (frame.Draw(world)) rows = ScanMovesColumn(frame, world);
                                          }),
                  0)
            << errors.str();
        ASSERT_TRUE(badgeUp);
        ASSERT_GE(rows.lowestLetter, 0) << "the caption was found";
        ASSERT_GE(rows.topBadge, 0) << "the badge was found";
        EXPECT_LT(rows.lowestLetter + 1, rows.topBadge) << "at least a pixel row between them";
    }
    BusSystem::ResetForTests();
}

}  // namespace
