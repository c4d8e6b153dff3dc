#include "Framework/InputSystem/ShootManager.h"

#include <cstddef>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Time.h"

namespace Src::Framework::InputSystem {

using GameBoard::NumberSystem::NumberTransform;
using Main::BusSystem;

void ShootManager::OnEnable() {
    BusSystem::GameLoadEvent.Add(this, &ShootManager::OnGameLoad);
    BusSystem::GameStartEvent.Add(this, &ShootManager::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &ShootManager::OnGameEnd);
}

void ShootManager::OnDisable() {
    BusSystem::GameLoadEvent.Remove(this, &ShootManager::OnGameLoad);
    BusSystem::GameStartEvent.Remove(this, &ShootManager::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &ShootManager::OnGameEnd);
}

void ShootManager::OnGameLoad() { isGameStarted = false; }
void ShootManager::OnGameStart() { isGameStarted = true; }
void ShootManager::OnGameEnd(bool) { isGameStarted = false; }

void ShootManager::Shoot(Engine::Vector3 targetPos, int columnIndex, std::vector<GameBoard::Column>& columns) {
    if (!NumberTemplate || columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= columns.size()) {
        Engine::Log::Error("Shot into column " + std::to_string(columnIndex) +
                           " has no tile template or no such column; nothing is shot");
        return;
    }
    auto& numberList = columns[static_cast<std::size_t>(columnIndex)].NumberList;
    xCoord = columnIndex;
    yCoord = static_cast<int>(numberList.size()) - 1;

    Engine::SceneObject& tile = GetWorld().Instantiate(NumberTemplate, {targetPos.x, StartHeight, targetPos.z});
    instantiatedNumber = tile;
    NumberTransform* number = tile.GetComponent<NumberTransform>();
    if (number == nullptr) {
        Engine::Log::Error("The shot tile template has no NumberTransform; the tile does not join its column");
    } else {
        number->Number = PlayerManager ? PlayerManager->PlayerNumber() : 0;
        number->SetText(std::to_string(number->Number));
        number->Row = yCoord + 1;
    }

    targetPosition = targetPos;
    isShootedNumberMoving = true;
    // A shot into the bottom row lands at once, so it is not stretched for a flight it never makes.
    if (targetPos.y != StartHeight) {
        Engine::Tween::ScaleXTo(tile, StretchX, StretchDuration);
        Engine::Tween::ScaleYTo(tile, StretchY, StretchDuration);
    }
    // The tile belongs to its column from now on, so nothing else can aim at its cell meanwhile.
    if (number != nullptr) numberList.emplace_back(*number);
    AudioSystem::AudioManager::Instance().PlayClip(ShootSound);
    if (PlayerManager) PlayerManager->DestroyPlayerNumber();
}

void ShootManager::Update() {
    if (!isGameStarted || !isShootedNumberMoving) return;
    Engine::SceneObject* tile = instantiatedNumber.Get();
    if (tile == nullptr) {
        isShootedNumberMoving = false;
        return;
    }
    Engine::Vector3 position = tile->Position();
    position.y += MoveSpeed * Main::Time::DeltaTime;
    tile->SetPosition(position);
    if (position.y >= targetPosition.y) Land(*tile);
}

void ShootManager::Land(Engine::SceneObject& tile) {
    Engine::Tween::KillTweensOf(tile);
    const Engine::Vector3 stretched = tile.LocalScale();
    tile.SetLocalScale({stretched.x, 1.0f, 1.0f});
    Engine::Tween::ScaleXTo(tile, 1.0f, StretchDuration);
    Squash(tile);
    // A tile that would have passed its cell this frame stops right on it.
    tile.SetPosition(targetPosition);
    StartRoutine(SetParentAfterDelay());
    isShootedNumberMoving = false;

    const NumberTransform* number = tile.GetComponent<NumberTransform>();
    if (InstantiatedNumberChecker) {
        InstantiatedNumberChecker->Check(xCoord, yCoord, number != nullptr ? number->Number : 0);
    } else {
        Engine::Log::Error("ShootManager on '" + Object().Name() +
                           "' has no number checker; the landing is not resolved");
    }
}

void ShootManager::Squash(Engine::SceneObject& tile) {
    Engine::SceneObject* anchor = AnchorTransform.Get();
    if (anchor == nullptr) return;
    // The tile hangs from the top edge of its cell, so the squash pulls it up against the tile above.
    Engine::Tween::KillTweensOf(*anchor);
    anchor->SetLocalScale(Engine::Vector3::One());
    tile.SetParent(anchor);
    anchor->SetPosition({targetPosition.x, targetPosition.y + 0.5f, 0.0f});
    GetWorld().Tweens().Sequence()
        .Append(Engine::Tween::ScaleYTo(*anchor, SquashY, SquashDuration))
        .Append(Engine::Tween::ScaleYTo(*anchor, 1.0f, SquashDuration));
}

Engine::Routine ShootManager::SetParentAfterDelay() {
    co_await Engine::Wait(ParentDelay);
    Engine::SceneObject* tile = instantiatedNumber.Get();
    if (tile == nullptr) co_return;
    tile->SetParent(NumberParent.Get());
    // The squash may not have quite ended in this frame; the tile settles exactly on its cell all the same.
    tile->SetPosition(targetPosition);
}

}  // namespace Src::Framework::InputSystem
