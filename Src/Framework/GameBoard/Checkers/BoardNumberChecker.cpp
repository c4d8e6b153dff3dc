/*
 * Plays one board-wide check for each board check event: it reads the columns into a number board,
 * lets the rules name the cells to remove, empties those slots, closes the lists up and passes the
 * close-up step to Retreat. Cells are list positions, so the lists must keep their length until
 * the last removal. The counter grows with each check and returns to 0 when input is unblocked,
 * which ties the score to the chain within a turn.
 */
#include "Framework/GameBoard/Checkers/BoardNumberChecker.h"

#include <cstddef>

#include "Engine/Core/Random.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/VibrationManager.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::BusSystem;
using Main::VibrationManager;

void BoardNumberChecker::Check(int, int, int) {
    isVibrated = false;
    // Raised before scoring, so the first check of a turn counts as 1.
    ++counter;
    numbersToBeDestroyed.clear();
    lastCheck = Rules::BoardCheckStep{};

    Rules::Board board;
    // Without columns nothing is collected and an empty step still reaches Retreat.
    if (Columns != nullptr) {
        board = BoardView::Read(*Columns);
        lastCheck = Rules::TurnSteps::CheckBoard(board, counter, LevelMultiplier);
        Collect();
    }
    VibrationManager::Instance().VibrateLight();
    if (!numbersToBeDestroyed.empty()) {
        CelebrateMatch();
        // Comes before the removals, so the points are placed from where the tiles still stand.
        ShowPoints();
    }
    for (const auto& entry : numbersToBeDestroyed) RemoveTile(entry.second);
    Rules::CloseUpStep closeUp;
    if (Columns != nullptr) {
        // The lists close up at once, lost slots included; the tiles slide when the closer plays the step.
        closeUp = Rules::TurnSteps::CloseUp(board);
        BoardView::ApplyCloseUp(*Columns, closeUp);
    }
    // Also when nothing went: the closer then finds nothing to move and ends the turn.
    StartRoutine(Retreat(closeUp));
}

void BoardNumberChecker::OnBoardCheck() { Check(0, 0, 0); }

void BoardNumberChecker::OnInputUnblock() {
    counter = 0;
    canShowFeedback = true;
}

void BoardNumberChecker::OnEnable() {
    BusSystem::BoardCheckEvent.Add(this, &BoardNumberChecker::OnBoardCheck);
    BusSystem::InputUnblockEvent.Add(this, &BoardNumberChecker::OnInputUnblock);
}

void BoardNumberChecker::OnDisable() {
    BusSystem::BoardCheckEvent.Remove(this, &BoardNumberChecker::OnBoardCheck);
    BusSystem::InputUnblockEvent.Remove(this, &BoardNumberChecker::OnInputUnblock);
}

void BoardNumberChecker::Collect() {
    for (const Rules::Cell cell : lastCheck.removed) {
        const auto& tile = BoardView::TileAt(*Columns, cell);
        // A tile that is already gone is left out, so it earns no points.
        if (tile) numbersToBeDestroyed.emplace_back(Engine::Ref<Engine::SceneObject>(tile->Object()), cell);
    }
}

void BoardNumberChecker::CelebrateMatch() {
    PlayMatchSound();
    VibrationManager::Instance().VibrateLight();
    if (!canShowFeedback) return;
    // Of the draws 0, 1 and 2, only 0 goes on to the praise.
    if (Engine::Random::Range(0, FeedbackChance) != 0) return;
    // Used up even when no FeedbackText is set, and restored by OnInputUnblock.
    canShowFeedback = false;
    if (auto* feedback = FeedbackText.Get()) feedback->Show();
}

// Three tiles worth 4 points each float a single total of 12, placed from the positions of the
// tiles that still exist.
void BoardNumberChecker::ShowPoints() const {
    std::vector<Engine::Vector3> removed;
    for (const auto& entry : numbersToBeDestroyed) {
        if (entry.first) removed.push_back(entry.first->Position());
    }
    // The landing was the turn's first step, so the k-th board-wide check is its step k + 1.
    const int points = Rules::Scoring::Times(static_cast<int>(numbersToBeDestroyed.size()), lastCheck.pointsPerTile);
    FloatPoints(removed, points, counter + 1);
}

void BoardNumberChecker::RemoveTile(Rules::Cell cell) {
    auto& slot = BoardView::TileAt(*Columns, cell);
    NumberSystem::NumberTransform* tile = slot.Get();
    // Emptied and not erased, so the cells still waiting for removal keep their positions;
    // ApplyCloseUp shortens the list later. The tile pointer is taken first because the slot no
    // longer leads to it.
    slot = nullptr;
    if (tile == nullptr) return;
    MarkMatched(*tile);
    StartRemoval(tile->Object(), lastCheck.pointsPerTile);
}

}  // namespace Src::Framework::GameBoard::Checkers
