#include "Framework/GameBoard/Checkers/RetreatController.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/Pools/AnchorPool.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Time.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::BusSystem;

void RetreatController::CheckBoard() {
    numbersToSlide.clear();
    int started = 0;
    if (Columns != nullptr) {
        for (const Column& column : *Columns) started += StartColumn(column);
    }
    // Decided on what was started, not on what is still moving: a tile already above its row arrives
    // during this call, and that batch still has to be checked.
    if (started == 0) {
        BusSystem::CallGameCheckEvent();
        return;
    }
    isUpdating = true;
}

int RetreatController::StartColumn(const Column& column) {
    const auto first = std::find_if(column.NumberList.begin(), column.NumberList.end(),
                                    [](const auto& tile) { return static_cast<bool>(tile); });
    if (first == column.NumberList.end()) return 0;
    const Engine::Vector3 columnPosition = (*first)->Object().Position();
    int started = 0;
    float delayTime = 0.0f;
    float targetHeight = TopRowHeight;
    for (const auto& tile : column.NumberList) {
        if (tile && tile->Object().Position().y != targetHeight) {
            Engine::SceneObject& object = tile->Object();
            numbersToSlide.emplace_back(object);
            ++started;
            StartRoutine(UpdatePosition(delayTime, object, {columnPosition.x, targetHeight, columnPosition.z}));
            delayTime += SlideStagger;
        }
        targetHeight -= 1.0f;
    }
    return started;
}

Engine::Routine RetreatController::UpdatePosition(float delayTime, Engine::Ref<Engine::SceneObject> numberToSlide,
                                                  Engine::Vector3 targetPosition) {
    if (delayTime > 0.0f) co_await Engine::Wait(delayTime);
    Engine::SceneObject* tile = numberToSlide.Get();
    if (tile == nullptr) {
        ForgetSlide(nullptr);
        co_return;
    }
    Engine::Tween::ScaleXTo(*tile, SquashScaleX, SquashSeconds);
    Engine::Tween::ScaleYTo(*tile, SquashScaleY, SquashSeconds);
    while (tile->Position().y < targetPosition.y) {
        Engine::Vector3 position = tile->Position();
        position.y += RetreatSpeed * Main::Time::DeltaTime;
        tile->SetPosition(position);
        co_await Engine::NextFrame();
        tile = numberToSlide.Get();
        if (tile == nullptr) {
            ForgetSlide(nullptr);
            co_return;
        }
    }
    Arrive(*tile, targetPosition);
}

void RetreatController::Arrive(Engine::SceneObject& tile, Engine::Vector3 targetPosition) {
    Engine::Tween::KillTweensOf(tile);
    tile.SetLocalScale({tile.LocalScale().x, 1.0f, 1.0f});
    Engine::Tween::ScaleXTo(tile, 1.0f, UnsquashSeconds);

    // Without a free anchor the tile skips its bump but still settles in its cell, so the chain goes on.
    Engine::SceneObject* anchor =
        Pools::AnchorPool::Instance().GetObject({targetPosition.x, targetPosition.y + AnchorOffsetY, 0.0f});
    if (anchor != nullptr) {
        tile.SetParent(anchor);
        GetWorld()
            .Tweens()
            .Sequence()
            .Append(Engine::Tween::ScaleYTo(*anchor, BumpScaleY, BumpHalfSeconds))
            .Append(Engine::Tween::ScaleYTo(*anchor, 1.0f, BumpHalfSeconds));
    }
    tile.SetPosition(targetPosition);
    if (anchor != nullptr) StartRoutine(SetParentAfterDelay(tile));
    ForgetSlide(&tile);
}

Engine::Routine RetreatController::SetParentAfterDelay(Engine::Ref<Engine::SceneObject> numberToSlide) {
    co_await Engine::Wait(ReparentDelay);
    if (Engine::SceneObject* tile = numberToSlide.Get()) tile->SetParent(NumberParent.Get());
}

void RetreatController::ForgetSlide(const Engine::SceneObject* tile) {
    // A slide whose tile was destroyed can never arrive; it must not hold up the batch.
    std::erase_if(numbersToSlide, [tile](const Engine::Ref<Engine::SceneObject>& entry) {
        return entry.IsEmpty() || entry.Get() == tile;
    });
}

void RetreatController::Update() {
    if (!isGameStarted || !isUpdating || !numbersToSlide.empty()) return;
    isUpdating = false;
    BusSystem::CallBoardCheckEvent();
}

void RetreatController::OnEnable() {
    BusSystem::GameLoadEvent.Add(this, &RetreatController::OnGameLoad);
    BusSystem::GameStartEvent.Add(this, &RetreatController::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &RetreatController::OnGameEnd);
}

void RetreatController::OnDisable() {
    BusSystem::GameLoadEvent.Remove(this, &RetreatController::OnGameLoad);
    BusSystem::GameStartEvent.Remove(this, &RetreatController::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &RetreatController::OnGameEnd);
}

void RetreatController::OnGameLoad() { isGameStarted = false; }

void RetreatController::OnGameStart() { isGameStarted = true; }

void RetreatController::OnGameEnd(bool) { isGameStarted = false; }

}  // namespace Src::Framework::GameBoard::Checkers
