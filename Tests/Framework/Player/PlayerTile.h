#pragma once

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"

namespace Src::Framework::Player::Testing {

// The player's number tile as the game scene builds it: the component on the root, its label below.
inline Engine::SceneObject& BuildPlayerTile(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("PlayerNumber");
    auto& label = world.CreateObject("Label", &root).AddComponent<Engine::Render::TextLabel>("", 0.6f);
    root.AddComponent<GameBoard::NumberSystem::PlayerNumberTransform>().SetLabel(label);
    return root;
}

inline const Engine::Render::TextLabel* LabelOf(const Engine::SceneObject& tile) {
    return tile.GetComponentInChildren<Engine::Render::TextLabel>();
}

}  // namespace Src::Framework::Player::Testing
