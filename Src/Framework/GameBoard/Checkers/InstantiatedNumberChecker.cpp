/*
 * Plays out a landed shot in one pass: the rules name the matching neighbours, their slots are
 * emptied, and sound, points and removals start. After a match the column lists close up at once
 * and the closer gets the step after a delay. Without a match a short wait leads to the game check
 * event.
 */
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"

#include <cstddef>

#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/VibrationManager.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::VibrationManager;

// Everything kept from the previous shot is reset first, so without a board the check ends as a
// landing with no match.
void InstantiatedNumberChecker::Check(int xCoord, int yCoord, int number) {
    isVibrated = false;
    matchCount = 0;
    numbersToBeDestroyed.clear();
    landing = Rules::LandingStep{};
    closeUp = Rules::CloseUpStep{};

    Rules::Board board;
    if (Columns != nullptr) {
        board = BoardView::Read(*Columns);
        landing = Rules::TurnSteps::Landed(board, xCoord, yCoord, number, LevelMultiplier);
        for (const Rules::Cell cell : landing.matching) TakeNeighbour(cell);
    }

    VibrationManager::Instance().VibrateLight();
    // The count only rises in the loop above, so from here on a match also means that Columns is
    // set.
    if (matchCount >= 1) {
        PlayMatchSound();
        // The points must be shown before the landed tile is taken, because their position is
        // worked out from the slot that TakeLandedTile empties.
        ShowPoints();
        TakeLandedTile();
    }
    for (const auto& tile : numbersToBeDestroyed) {
        if (tile) StartRemoval(*tile, landing.pointsPerTile);
    }
    if (matchCount >= 1) {
        // The lists close up at once; the tiles slide to their new rows when the closer plays the step.
        closeUp = Rules::TurnSteps::CloseUp(board);
        BoardView::ApplyCloseUp(*Columns, closeUp);
        StartRoutine(Retreat(closeUp));
    } else {
        StartRoutine(BoardCheckComplete());
    }
}

// The pointer is copied before the slot is cleared, as slot refers to the list entry itself. A
// cell whose tile is already gone still counts as a match, so its column closes up too.
void InstantiatedNumberChecker::TakeNeighbour(Rules::Cell cell) {
    auto& slot = BoardView::TileAt(*Columns, cell);
    NumberSystem::NumberTransform* tile = slot.Get();
    slot = nullptr;
    ++matchCount;
    if (tile == nullptr) return;
    MarkMatched(*tile);
    numbersToBeDestroyed.emplace_back(tile->Object());
}

void InstantiatedNumberChecker::ShowPoints() const {
    std::vector<Engine::Vector3> removed;
    for (const auto& tile : numbersToBeDestroyed) {
        if (tile) removed.push_back(tile->Position());
    }
    if (const auto& landed = BoardView::TileAt(*Columns, landing.landed)) removed.push_back(landed->Object().Position());
    // The figure the point particles will add up to: every removed tile, the landed one included.
    FloatPoints(removed, landing.Points(), 1);
}

// The landed tile is not in numbersToBeDestroyed, so its removal is started here and not by the
// loop in Check.
void InstantiatedNumberChecker::TakeLandedTile() {
    auto& slot = BoardView::TileAt(*Columns, landing.landed);
    NumberSystem::NumberTransform* landed = slot.Get();
    slot = nullptr;
    if (landed == nullptr) return;
    MarkMatched(*landed);
    StartRemoval(landed->Object(), landing.pointsPerTile);
}

Engine::Routine InstantiatedNumberChecker::BoardCheckComplete() {
    co_await Engine::Wait(NoMatchDelay);
    Main::BusSystem::CallGameCheckEvent();
}

}  // namespace Src::Framework::GameBoard::Checkers
