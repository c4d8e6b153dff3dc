/*
 * Puts the player's next number on the board and takes it away again. Both spawn methods go
 * through CreatePlayerNumber, which asks the chooser for a value and makes an invisible tile, and
 * then hand that tile to a tween sequence that pops it in. The tile stays in playerNumber until
 * DestroyPlayerNumber removes it or another spawn replaces the reference.
 */
#include "Framework/Player/PlayerManager.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::Player {

using GameBoard::NumberSystem::PlayerNumberTransform;
using Main::BusSystem;

void PlayerManager::OnEnable() { BusSystem::CreatePlayerNumberEvent.Add(this, &PlayerManager::SpawnPlayerNumber); }

void PlayerManager::OnDisable() { BusSystem::CreatePlayerNumberEvent.Remove(this, &PlayerManager::SpawnPlayerNumber); }

void PlayerManager::SpawnPlayerNumber(float delayTime) {
    Engine::SceneObject* created = CreatePlayerNumber();
    // Stored even when null, so after a failed creation ShownNumber reports no tile rather than an
    // earlier one.
    playerNumber = created;
    if (created == nullptr) return;
    Engine::Tween::TweenRunner& tweens = GetWorld().Tweens();
    tweens.Sequence()
        .AppendInterval(delayTime)
        .Append(Engine::Tween::ScaleTo(*created, PeakScale, FirstPopDuration))
        .Append(Engine::Tween::ScaleTo(*created, RestScale, FirstPopDuration));
}

void PlayerManager::SpawnPlayerNumber() {
    Engine::SceneObject* created = CreatePlayerNumber();
    playerNumber = created;
    if (created == nullptr) return;
    // Replaces the zero scale from creation, so this tile is visible at once: from 0.5 it grows to
    // 1.45 and settles at 1.25, 0.15 seconds in all, and only then is input unblocked.
    created->SetLocalScale(Engine::Vector3::One() * NextStartScale);
    Engine::Tween::TweenRunner& tweens = GetWorld().Tweens();
    tweens.Sequence()
        .Append(Engine::Tween::ScaleTo(*created, PeakScale, NextPopDuration))
        .Append(Engine::Tween::ScaleTo(*created, RestScale, NextPopDuration))
        .OnComplete(&BusSystem::CallInputUnblockEvent);
}

void PlayerManager::DestroyPlayerNumber() {
    Engine::SceneObject* shown = playerNumber.Get();
    if (shown == nullptr) return;
    GetWorld().Destroy(*shown);
    playerNumber = nullptr;
}

Engine::SceneObject* PlayerManager::CreatePlayerNumber() {
    if (!PlayerAlgorithm || !PlayerNumberTemplate || !BoardSettings) {
        Engine::Log::Error("Player number on '" + Object().Name() +
                           "' is missing its chooser, template or board settings; no number is shown");
        return nullptr;
    }
    // Asked for only after the checks above, so a failed creation leaves the last value as it was.
    playerNumberValue = PlayerAlgorithm->GetPlayerNumber();
    const Engine::Vector3 position{0.0f, BoardSettings->LowPoint + YMarginForPlayerNumber, 0.0f};
    Engine::SceneObject& created = GetWorld().Instantiate(PlayerNumberTemplate, position);
    if (auto* tile = created.GetComponent<PlayerNumberTransform>()) {
        tile->Number = playerNumberValue;
        tile->SetText(std::to_string(playerNumberValue));
    } else {
        Engine::Log::Error("The player number template has no PlayerNumberTransform; its label stays blank");
    }
    // Keeps the tile invisible while the delayed spawn waits out its interval.
    created.SetLocalScale(Engine::Vector3::Zero());
    return &created;
}

}  // namespace Src::Framework::Player
