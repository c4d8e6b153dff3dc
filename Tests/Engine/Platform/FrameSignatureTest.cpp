/*
 * Checks that the signature of a world's picture stays equal while the picture does and differs
 * once something visible changes. Each comparison takes a signature, steps the world and takes
 * another.
 */
#include "Engine/Platform/FrameSignature.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/World.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"

namespace Engine::Platform {
namespace {

// A small scene: a tile with its number, as the board draws them.
struct Scene {
    // The members below are built from the world and the tile, so their order here is the order in
    // which they must be created.
    World world;
    SceneObject& tile = world.CreateObject("Tile");
    Render::Sprite& sprite = tile.AddComponent<Render::Sprite>();
    Render::TextLabel& label = world.CreateObject("Number", &tile).AddComponent<Render::TextLabel>("7");

    // One step up front, so the first signature already comes from a world that has run a frame.
    Scene() { world.Step(1.0f / 60.0f); }
};

TEST(FrameSignatureTest, StaysWhileNothingDrawnChanges) {
    // Two steps pass without a change, so elapsed time alone must not alter the signature.
    Scene scene;
    const auto before = FrameSignature::Of(scene.world);
    scene.world.Step(1.0f / 60.0f);
    scene.world.Step(1.0f / 60.0f);
    EXPECT_EQ(FrameSignature::Of(scene.world), before);
}

TEST(FrameSignatureTest, ChangesWithAnythingAPlayerWouldSee) {
    const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
        {"the tile moves", [](Scene& s) { s.tile.SetPosition({0.5f, 0.0f, 0.0f}); }},
        {"the tile grows", [](Scene& s) { s.tile.SetLocalScale({1.2f, 1.2f, 1.0f}); }},
        {"the tile fades", [](Scene& s) { s.sprite.SetColor(s.sprite.GetColor().WithAlpha(0.5f)); }},
        {"the tile goes on top", [](Scene& s) { s.sprite.SetSortingOrder(5); }},
        {"the number changes", [](Scene& s) { s.label.SetText("3"); }},
        {"the tile is hidden", [](Scene& s) { s.tile.SetActive(false); }},
        {"the screen is resized", [](Scene& s) { s.world.SetScreenSize(1080, 1680); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh scene per change, so a difference can come from this change alone.
        Scene scene;
        const auto before = FrameSignature::Of(scene.world);
        change(scene);
        scene.world.Step(1.0f / 60.0f);
        EXPECT_NE(FrameSignature::Of(scene.world), before);
    }
}

}  // namespace
}  // namespace Engine::Platform
