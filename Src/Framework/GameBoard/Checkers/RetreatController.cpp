/*
 * Slides tiles up to the rows that a close-up step gives them and reports when the batch is done.
 * Each moving tile is entered in numbersToSlide and runs its own routine, which squashes it, lifts
 * it frame by frame, settles it in its cell and removes the entry. Update watches that list and
 * raises the board check event once it is empty. A step that moved nothing goes straight to the
 * game check event instead.
 */
#include "Framework/GameBoard/Checkers/RetreatController.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Pools/AnchorPool.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Time.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::BusSystem;

void RetreatController::CheckBoard() {
    if (Columns == nullptr) {
        // Without a board an empty step is played, so the turn is still passed on.
        CheckBoard(Rules::CloseUpStep{});
        return;
    }
    Rules::Board held = BoardView::ReadAsHeld(*Columns);
    CheckBoard(Rules::TurnSteps::CloseUp(held));
}

void RetreatController::CheckBoard(const Rules::CloseUpStep& closeUp) {
    // Entries of an earlier batch are dropped, so only this step's slides hold up the next board
    // check.
    numbersToSlide.clear();
    if (!closeUp.Moved()) {
        BusSystem::CallGameCheckEvent();
        return;
    }
    if (Columns != nullptr) {
        // The board and the step may differ in length; only columns present in both are played.
        const std::size_t shared = std::min<std::size_t>(Columns->size(), closeUp.columns.size());
        for (std::size_t column = 0; column < shared; ++column) {
            StartColumn(static_cast<int>(column), (*Columns)[column], closeUp.columns[column]);
        }
    }
    // Set even when a moving tile has gone meanwhile: the step moved tiles, so the board is checked
    // again once what is still sliding has arrived.
    isUpdating = true;
}

// Tiles are looked up by the row they move to, so the lists must already be closed up. Three
// moving tiles start after zero, one and two staggers; a tile that has gone adds no delay.
void RetreatController::StartColumn(int columnIndex, Column& column, const Rules::ColumnMoves& moves) {
    float delayTime = 0.0f;
    for (const Rules::TileMove move : moves) {
        const auto index = static_cast<std::size_t>(move.ToRow);
        NumberSystem::NumberTransform* tile = index < column.NumberList.size() ? column.NumberList[index].Get() : nullptr;
        if (tile == nullptr) continue;
        tile->Row = move.ToRow;
        Engine::SceneObject& object = tile->Object();
        // Entered before its routine starts, so a tile still waiting for its turn already counts
        // as sliding and Update cannot report the batch too early.
        numbersToSlide.emplace_back(object);
        // Rows are one unit apart going down: row 2 lies at TopRowHeight - 2. Depth stays as it
        // was.
        const Engine::Vector3 target = {BoardGeometry::ColumnX(columnIndex),
                                        TopRowHeight - static_cast<float>(move.ToRow), object.Position().z};
        StartRoutine(UpdatePosition(delayTime, object, target));
        delayTime += SlideStagger;
    }
}

// The tile is held through a reference and fetched again after each wait, since it may be
// destroyed in between. Each early exit clears its entry, or the batch would never finish.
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
    // Only the height changes here, and the last frame may overshoot; Arrive sets the exact cell.
    // A tile already at or above its target arrives at once.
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
    // The squash may still be running and would overwrite the scale set next.
    Engine::Tween::KillTweensOf(tile);
    // Height returns to full at once, while width eases back from wherever the squash left it.
    tile.SetLocalScale({tile.LocalScale().x, 1.0f, 1.0f});
    Engine::Tween::ScaleXTo(tile, 1.0f, UnsquashSeconds);

    // Without a free anchor the tile skips its bump but still settles in its cell, so the chain goes on.
    Engine::SceneObject* anchor =
        Pools::AnchorPool::Instance().GetObject({targetPosition.x, targetPosition.y + AnchorOffsetY, 0.0f});
    if (anchor != nullptr) {
        // As the anchor's child the tile is squeezed along with it, so the bump leaves the tile's
        // own scale alone.
        tile.SetParent(anchor);
        GetWorld()
            .Tweens()
            .Sequence()
            .Append(Engine::Tween::ScaleYTo(*anchor, BumpScaleY, BumpHalfSeconds))
            .Append(Engine::Tween::ScaleYTo(*anchor, 1.0f, BumpHalfSeconds));
    }
    // Placed after the change of parent, so the tile ends on its cell whether or not it got an
    // anchor.
    tile.SetPosition(targetPosition);
    if (anchor != nullptr) StartRoutine(SetParentAfterDelay(tile, targetPosition));
    ForgetSlide(&tile);
}

// Takes the tile off the anchor after the bump and gives it back to its usual parent. A tile
// destroyed during the wait is left out.
Engine::Routine RetreatController::SetParentAfterDelay(Engine::Ref<Engine::SceneObject> numberToSlide,
                                                       Engine::Vector3 cell) {
    co_await Engine::Wait(ReparentDelay);
    Engine::SceneObject* tile = numberToSlide.Get();
    if (tile == nullptr) co_return;
    tile->SetParent(NumberParent.Get());
    // The bump may not have quite ended in this frame; the tile settles exactly on its cell all the
    // same, unless it has set off on a new slide meanwhile.
    if (!IsSliding(*tile)) tile->SetPosition(cell);
}

// Compares objects by identity, so a tile counts only while its own entry is in the list.
bool RetreatController::IsSliding(const Engine::SceneObject& tile) const {
    return std::any_of(numbersToSlide.begin(), numbersToSlide.end(),
                       [&tile](const Engine::Ref<Engine::SceneObject>& entry) { return entry.Get() == &tile; });
}

// Removes the given tile's entries together with those whose tile is gone. Passing nullptr clears
// only the latter.
void RetreatController::ForgetSlide(const Engine::SceneObject* tile) {
    // A slide whose tile was destroyed can never arrive; it must not hold up the batch.
    std::erase_if(numbersToSlide, [tile](const Engine::Ref<Engine::SceneObject>& entry) {
        return entry.IsEmpty() || entry.Get() == tile;
    });
}

void RetreatController::Update() {
    if (!isGameStarted || !isUpdating || !numbersToSlide.empty()) return;
    // Cleared before the event, because a listener may start a new batch that sets it again;
    // clearing it afterwards would lose that batch.
    isUpdating = false;
    BusSystem::CallBoardCheckEvent();
}

// Each handler added here is removed again in OnDisable, so the two lists must stay in step.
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

// Won or lost, Update raises no more board checks until the next start. Slides already under way
// still run to their end.
void RetreatController::OnGameEnd(bool) { isGameStarted = false; }

}  // namespace Src::Framework::GameBoard::Checkers
