/*
 * Listens for the game check event while enabled, counts the board's tiles and lets the rules turn
 * that count and the moves left into an outcome. A loss ends the game within the same call, and a
 * turn that goes on asks for the next player number. A win is announced first; a routine then
 * drains the shared MoveCount one step at a time, pays points for each move and only then raises
 * the game end event.
 */
#include "Framework/GameBoard/Checkers/GameCheckController.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/VibrationManager.h"
#include "Services/Analytics/Analytics.h"

namespace Src::Framework::GameBoard::Checkers {

using Main::BusSystem;
using Services::Analytics::Analytics;

namespace {

// An unset label gives the origin, so bonus points still have a start and a target.
Engine::Vector3 PositionOf(const Engine::Ref<Engine::SceneObject>& object) {
    return object ? object->Position() : Engine::Vector3::Zero();
}

}  // namespace

void GameCheckController::OnEnable() { BusSystem::GameCheckEvent.Add(this, &GameCheckController::OnGameCheck); }

void GameCheckController::OnDisable() {
    BusSystem::GameCheckEvent.Remove(this, &GameCheckController::OnGameCheck);
}

// Three moves left give 1.15, one gives 0.85, and zero or less gives 0.65.
float GameCheckController::WaitBeforeWin(int movesLeft) {
    if (movesLeft >= 2) return WaitAfterManyMoves;
    if (movesLeft == 1) return WaitAfterOneMove;
    return WaitAfterNoMove;
}

void GameCheckController::OnGameCheck() {
    if (Columns == nullptr) {
        // Without the board an empty count would read as a win.
        Engine::Log::Error("Game check on '" + Object().Name() + "' has no board columns; the turn is not decided");
        return;
    }
    const int tileCount = CountTiles();
    switch (Rules::GameEnd::Decide(tileCount, MoveCount)) {
    case Rules::GameOutcome::Win:
        // Said at once, before the count-up: nothing may leave the level while the win is not stored.
        BusSystem::CallLevelWonEvent();
        StartRoutine(CallFinish());
        break;
    case Rules::GameOutcome::Lose:
        Lose(tileCount);
        break;
    case Rules::GameOutcome::Continue:
        BusSystem::CallCreatePlayerNumberEvent();
        break;
    }
}

// Counts list slots, not live tiles: a slot that was emptied but not yet closed up still counts.
int GameCheckController::CountTiles() const {
    std::size_t count = 0;
    for (const Column& column : *Columns) count += column.NumberList.size();
    return static_cast<int>(count);
}

void GameCheckController::Lose(int tileCount) {
    Analytics::Current().LogEvent(Analytics::EventLevelEnd,
                                  {{std::string(Analytics::ParameterLevel), BusSystem::currentLevelNum}});
    SendLevelEvent(LoseEventName, tileCount);
    // Only running out of moves can be undone with more moves; a full board stays lost.
    BusSystem::IsLostByOutOfMove = Rules::GameEnd::LostByOutOfMoves(MoveCount);
    BusSystem::CallGameEndEvent(false);
}

Engine::Routine GameCheckController::CallFinish() {
    // The loop below runs MoveCount down to zero, so the analytics value and the wait must both be
    // taken before it.
    const int backupMoveCount = MoveCount;
    const float waitTime = WaitBeforeWin(MoveCount);
    while (MoveCount > 0) {
        ShootBonus();
        // Lowered before the event, so a listener that reads this field finds the move already
        // spent.
        --MoveCount;
        BusSystem::CallDecreaseMoveEvent();
        Main::VibrationManager::Instance().VibrateMedium();
        AudioSystem::AudioManager::Instance().PlayClip(AudioClip);
        co_await Engine::Wait(BonusStepSeconds);
    }
    // With three moves the shots take 3 x 0.15 and the wait adds 1.15, so the game ends about 1.6
    // seconds after the first shot. With none, only the 0.65 wait remains.
    co_await Engine::Wait(waitTime);
    Analytics::Current().LogEvent(Analytics::EventLevelUp,
                                  {{std::string(Analytics::ParameterLevel), BusSystem::currentLevelNum}});
    SendLevelEvent(WinEventName, backupMoveCount);
    BusSystem::CallGameEndEvent(true);
}

// Pays for one move. The points go either to the particle or straight to the score event, never to
// both.
void GameCheckController::ShootBonus() {
    const int points = Rules::Scoring::BonusPointsPerMove(LevelMultiplier);
    Engine::SceneObject* particleObject = Pools::PointParticlePool::Instance().GetObject(PositionOf(MoveCountTransform));
    auto* particle = particleObject ? particleObject->GetComponent<Pools::PointParticle>() : nullptr;
    if (particle == nullptr) {
        // Every particle is still in flight: the move's points are credited without one, not lost.
        BusSystem::CallAddPointsEvent(points);
        return;
    }
    particle->TargetPosition = PositionOf(ScoreText);
    particle->Shoot(points);
}

void GameCheckController::SendLevelEvent(const char* eventName, int value) const {
    // The level is part of the parameter's name, so level 12 reports under "LevelNo_12".
    const std::string parameter = LevelParameterPrefix + std::to_string(BusSystem::currentLevelNum);
    Analytics::Current().LogEvent(eventName, {{parameter, value}});
}

}  // namespace Src::Framework::GameBoard::Checkers
