#include "Framework/InputSystem/Raycaster.h"

#include <cstddef>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/InputSystem/LineIndex.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {

using Main::BusSystem;

void Raycaster::Awake() { cam = GetWorld().FindFirst<Engine::Render::Camera>(); }

void Raycaster::OnEnable() {
    BusSystem::GameLoadEvent.Add(this, &Raycaster::OnGameLoad);
    BusSystem::GameStartEvent.Add(this, &Raycaster::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &Raycaster::OnGameEnd);
    BusSystem::InputBlockEvent.Add(this, &Raycaster::OnInputBlock);
    BusSystem::InputUnblockEvent.Add(this, &Raycaster::OnInputUnblock);
}

void Raycaster::OnDisable() {
    BusSystem::GameLoadEvent.Remove(this, &Raycaster::OnGameLoad);
    BusSystem::GameStartEvent.Remove(this, &Raycaster::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &Raycaster::OnGameEnd);
    BusSystem::InputBlockEvent.Remove(this, &Raycaster::OnInputBlock);
    BusSystem::InputUnblockEvent.Remove(this, &Raycaster::OnInputUnblock);
}

void Raycaster::OnGameLoad() { isGameStarted = false; }
void Raycaster::OnGameStart() { isGameStarted = true; }
void Raycaster::OnGameEnd(bool) { isGameStarted = false; }
void Raycaster::OnInputBlock() { isInputBlocked = true; }
void Raycaster::OnInputUnblock() { isInputBlocked = false; }

void Raycaster::UpdateLoop() {
    if (!isGameStarted || isInputBlocked) return;
    if (GetWorld().IsGamePaused()) {
        // A paused aim is dropped; the pointer or the keys take it up again after the pause.
        selectedObject = nullptr;
        return;
    }
    UsePointer();
    // A release that fired has blocked input: the keys cannot fire a second shot in the same frame.
    if (!isInputBlocked) UseKeys();
}

void Raycaster::UsePointer() {
    const Engine::World& world = GetWorld();
    // A press that began on a button belongs to the UI, release included.
    if (world.PointerOnButton()) return;
    const Engine::Input::PointerState& pointer = world.Pointer();
    if (pointer.held) {
        if (KeyboardAim) KeyboardAim->Hide();
        FollowPointer();
    }
    if (pointer.releasedThisFrame) {
        // Letting go off the board cancels, even when the last held frame was still over a column.
        if (HitAreaUnderPointer() != nullptr) Fire();
        selectedObject = nullptr;
    }
}

void Raycaster::UseKeys() {
    Engine::World& world = GetWorld();
    if (!KeyboardAim || Columns == nullptr || world.Pointer().held) return;
    const bool shoot = KeyboardAim->ReadKeys(world.Keys(), static_cast<int>(Columns->size()));
    const int column = KeyboardAim->Column();
    if (column < 0) return;
    selectedObject = HitAreaOf(column);
    if (!shoot) return;
    Fire();
    // As after a release: the preview goes while the shot flies, and comes back with the next number.
    selectedObject = nullptr;
}

void Raycaster::FollowPointer() { selectedObject = HitAreaUnderPointer(); }

Engine::SceneObject* Raycaster::HitAreaUnderPointer() {
    Engine::Render::Camera* camera = Cam();
    if (camera == nullptr) return nullptr;
    const Engine::World& world = GetWorld();
    const Engine::Vector3 point =
        camera->ScreenToWorld(world.Pointer().Position(), world.ScreenWidth(), world.ScreenHeight());
    Engine::Physics::BoxCollider* hit = Engine::Physics::OverlapPoint(point);
    return hit != nullptr ? &hit->Object() : nullptr;
}

Engine::SceneObject* Raycaster::HitAreaOf(int column) const {
    for (LineIndex* line : GetWorld().FindAll<LineIndex>()) {
        if (line->ColumnIndex == column) return &line->Object();
    }
    return nullptr;
}

void Raycaster::Fire() {
    Engine::SceneObject* selected = selectedObject.Get();
    if (selected == nullptr || Columns == nullptr) return;
    const LineIndex* line = selected->GetComponent<LineIndex>();
    if (line == nullptr) {
        Engine::Log::Error("Hit area '" + selected->Name() + "' has no LineIndex; the shot is not fired");
        return;
    }
    const int column = line->ColumnIndex;
    const int columnCount = static_cast<int>(Columns->size());
    if (column < 0 || column >= columnCount) {
        Engine::Log::Error("Hit area '" + selected->Name() + "' names column " + std::to_string(column) +
                           ", which the board does not have; the shot is not fired");
        return;
    }
    const int count = static_cast<int>((*Columns)[static_cast<std::size_t>(column)].NumberList.size());
    // A full column takes no shot, and the move is not used up.
    if (count >= RowCount) return;
    const Engine::Vector3 targetPos = GameBoard::BoardGeometry::LandingCell(column, count, columnCount, RowCount);
    if (ShootManager) {
        ShootManager->Shoot(targetPos, column, *Columns);
    } else {
        Engine::Log::Error("Raycaster on '" + Object().Name() + "' has no ShootManager; the number is not shot");
    }
    BusSystem::CallDecreaseMoveEvent();
    BusSystem::CallInputBlockEvent();
}

Engine::Render::Camera* Raycaster::Cam() {
    // A camera made after this component still counts as the scene's main camera.
    if (!cam) cam = GetWorld().FindFirst<Engine::Render::Camera>();
    return cam.Get();
}

}  // namespace Src::Framework::InputSystem
