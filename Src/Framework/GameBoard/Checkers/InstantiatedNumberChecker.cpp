#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"

#include <cstddef>

#include "Engine/Core/World.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Checkers/MatchEffects.h"
#include "Framework/GameBoard/Pools/ExplosionPool.h"
#include "Framework/GameBoard/Rules/Landing.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/VibrationManager.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::VibrationManager;

void InstantiatedNumberChecker::Check(int xCoord, int yCoord, int number) {
    isVibrated = false;
    matchCount = 0;
    numbersToBeDestroyed.clear();

    if (Columns != nullptr) {
        // Every neighbour is found before any is taken out; they lie in different cells, so taking one
        // never moves another.
        for (const Rules::Cell cell : Rules::Landing::Matching(BoardView::Read(*Columns), xCoord, yCoord, number)) {
            TakeNeighbour(cell);
        }
    }

    VibrationManager::Instance().VibrateLight();
    if (matchCount >= 1) {
        MatchEffects::PlayMatchSound(MatchSound, AudioSource);
        ShowPoints(xCoord);
        TakeLandedTile(xCoord);
    }
    for (const auto& tile : numbersToBeDestroyed) {
        if (tile) StartRemoval(*tile);
    }
    StartRoutine(matchCount >= 1 ? Retreat() : BoardCheckComplete());
}

void InstantiatedNumberChecker::TakeNeighbour(Rules::Cell cell) {
    auto& list = (*Columns)[static_cast<std::size_t>(cell.Column)].NumberList;
    const auto slot = list.begin() + cell.Row;
    NumberSystem::NumberTransform& tile = **slot;
    MarkMatched(tile);
    ++matchCount;
    numbersToBeDestroyed.emplace_back(tile.Object());
    list.erase(slot);
}

void InstantiatedNumberChecker::ShowPoints(int xCoord) const {
    std::vector<Engine::Vector3> removed;
    for (const auto& tile : numbersToBeDestroyed) {
        if (tile) removed.push_back(tile->Position());
    }
    if (xCoord >= 0 && static_cast<std::size_t>(xCoord) < Columns->size()) {
        const auto& list = (*Columns)[static_cast<std::size_t>(xCoord)].NumberList;
        if (!list.empty() && list.back()) removed.push_back(list.back()->Object().Position());
    }
    // The figure the point particles will add up to: every removed tile, the landed one included.
    MatchEffects::ShowPoints(ScorePopups, removed, Rules::Scoring::LandingPoints(matchCount, LevelMultiplier), 1);
}

void InstantiatedNumberChecker::TakeLandedTile(int xCoord) {
    if (xCoord < 0 || static_cast<std::size_t>(xCoord) >= Columns->size()) return;
    auto& list = (*Columns)[static_cast<std::size_t>(xCoord)].NumberList;
    if (list.empty()) return;
    NumberSystem::NumberTransform* landed = list.back().Get();
    list.pop_back();
    if (landed == nullptr) return;
    MarkMatched(*landed);
    StartRemoval(landed->Object());
}

void InstantiatedNumberChecker::MarkMatched(NumberSystem::NumberTransform& tile) const {
    MatchEffects::ShowMatched(tile, MatchedBGColor, MatchedFGColor, ColorTransitionDuration);
}

void InstantiatedNumberChecker::StartRemoval(Engine::SceneObject& tile) {
    StartRoutine(Explosion(tile.Position()));
    GetWorld().Destroy(tile, DestroyDelay);
}

Engine::Routine InstantiatedNumberChecker::Explosion(Engine::Vector3 position) {
    co_await Engine::Wait(DestroyDelay);
    // One medium pulse per check, from whichever explosion comes first.
    if (!isVibrated) {
        isVibrated = true;
        VibrationManager::Instance().VibrateMedium();
    }
    Pools::ExplosionPool::Instance().GetObject(position);
    MatchEffects::SendPoints(position, ScoreText, Rules::Scoring::LandingPointsPerTile(LevelMultiplier));
}

Engine::Routine InstantiatedNumberChecker::Retreat() {
    co_await Engine::Wait(RetreatDelay);
    if (auto* retreat = RetreatController.Get()) retreat->CheckBoard();
}

Engine::Routine InstantiatedNumberChecker::BoardCheckComplete() {
    co_await Engine::Wait(NoMatchDelay);
    Main::BusSystem::CallGameCheckEvent();
}

}  // namespace Src::Framework::GameBoard::Checkers
