/*
 * Checks that LevelManager turns its level count into the text of the label it refers to.
 */
#include "Framework/Main/LevelManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Render/TextLabel.h"

namespace Src::Framework::Main {
namespace {

TEST(LevelManagerTest, TheLabelShowsTheWordLevelALineBreakAndTheNumber) {
    Engine::World world;
    auto& label = world.CreateObject("LevelCount").AddComponent<Engine::Render::TextLabel>("Level");
    auto& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager.LevelCountText = label;

    // The same label serves all three counts, so SetText must replace the earlier text and not add
    // to it.
    for (const int count : {1, 12, 305}) {
        manager.LevelCount = count;
        manager.SetText();
        EXPECT_EQ(label.Text(), "Level\n" + std::to_string(count));
    }
}

}  // namespace
}  // namespace Src::Framework::Main
