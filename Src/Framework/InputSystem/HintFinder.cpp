/*
 * Answers a request for a hint by searching a snapshot of the position as a job, then lights the
 * suggested column and calls the asker back. Bus events track whether a number is waiting to be
 * shot, and each shot or game end advances `turn`. A result is delivered only if `turn` is still
 * what it was when the hint was asked for, so a late answer never lights a column on a changed
 * board.
 */
#include "Framework/InputSystem/HintFinder.h"

#include <string>

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Analytics/Analytics.h"

namespace Src::Framework::InputSystem {

using GameBoard::Rules::Hint;
using GameBoard::Rules::HintPosition;
using GameBoard::Rules::HintSearch;
using Main::BusSystem;
using Services::Analytics::Analytics;

void HintFinder::OnEnable() {
    BusSystem::GameStartEvent.Add(this, &HintFinder::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &HintFinder::OnGameEnd);
    BusSystem::InputBlockEvent.Add(this, &HintFinder::OnInputBlock);
    BusSystem::InputUnblockEvent.Add(this, &HintFinder::OnInputUnblock);
}

void HintFinder::OnDisable() {
    BusSystem::GameStartEvent.Remove(this, &HintFinder::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &HintFinder::OnGameEnd);
    BusSystem::InputBlockEvent.Remove(this, &HintFinder::OnInputBlock);
    BusSystem::InputUnblockEvent.Remove(this, &HintFinder::OnInputUnblock);
}

// Play starts, or a revive starts it again, with a number waiting.
void HintFinder::OnGameStart() { isWaitingForShot = true; }

void HintFinder::OnGameEnd(bool) {
    isWaitingForShot = false;
    // Makes the result of a running search stale. `isSearching` stays set until that search
    // reports back, so a new request is refused until then.
    ++turn;
    Unlight();
}

// A shot was fired: the board is on the move until the next number is ready.
void HintFinder::OnInputBlock() {
    isWaitingForShot = false;
    ++turn;
    Unlight();
}

void HintFinder::OnInputUnblock() { isWaitingForShot = true; }

bool HintFinder::CanAsk() const {
    return isWaitingForShot && !isSearching && PlayerManager && PlayerManager->ShownNumber() != nullptr &&
           PlayerManager->Columns != nullptr && MoveController;
}

bool HintFinder::Ask(Answer answered) {
    if (!CanAsk()) return false;
    isSearching = true;
    // Logged when the search starts, so a hint whose result is later dropped counts as used too.
    Analytics::Current().LogEvent(EventHintUsed, {{std::string(Analytics::ParameterLevel), BusSystem::currentLevelNum}});
    const HintPosition position = ReadPosition();
    const std::uint64_t budget = PositionBudget;
    const int askedOnTurn = turn;
    // The job captures the position by value, so the search reads no scene objects. The function
    // it returns applies the result, and goes through a Ref because the finder may be gone by
    // then.
    job.Start(GetWorld().Tasks(), [position, budget, askedOnTurn, answered = std::move(answered),
                                   self = Engine::Ref<HintFinder>(this)]() -> std::function<void()> {
        const Hint hint = HintSearch::Find(position, budget);
        return [hint, askedOnTurn, answered, self] {
            HintFinder* finder = self.Get();
            if (finder == nullptr) return;
            // Cleared before the turn is compared; otherwise a stale result would leave CanAsk
            // refusing every later request.
            finder->isSearching = false;
            // Asked on turn 4 and finished on turn 5, the hint is dropped and `answered` is not
            // called.
            if (askedOnTurn != finder->turn) return;
            finder->Deliver(hint, answered);
        };
    });
    return true;
}

HintPosition HintFinder::ReadPosition() const {
    HintPosition position;
    position.board = GameBoard::BoardView::Read(*PlayerManager->Columns);
    position.moves = MoveController->Moves;
    // The order matters: the number waiting to be shot comes first, then the presets that follow
    // it.
    position.known.push_back(PlayerManager->PlayerNumber());
    if (const Player::PlayerAlgorithm* algorithm = PlayerManager->PlayerAlgorithm.get()) {
        const std::vector<int> presets = algorithm->UpcomingPresets();
        position.known.insert(position.known.end(), presets.begin(), presets.end());
        // Without a foreseeable chooser, `position.chooser` keeps its default.
        if (const auto* cycle = algorithm->ForeseeableChooser()) position.chooser = *cycle;
    }
    return position;
}

void HintFinder::Deliver(const Hint& hint, const Answer& answered) {
    // A negative column means there is nothing to light, but the asker still gets the hint.
    if (hint.column >= 0) Light(hint.column);
    if (answered) answered(hint);
}

void HintFinder::Light(int column) {
    // Set before the glow is looked up, so the lit column is known even when there is no sprite to
    // show it.
    litColumn = column;
    Engine::Render::Sprite* glow = Glow.Get();
    if (glow == nullptr || !PlayerManager || PlayerManager->Columns == nullptr) return;
    Engine::SceneObject& object = glow->Object();
    const int columnCount = static_cast<int>(PlayerManager->Columns->size());
    const int rowCount = GameBoard::BoardGeometry::RowCount;
    object.SetPosition({GameBoard::BoardGeometry::ColumnX(column, columnCount), 0.0f, 0.0f});
    object.SetLocalScale({GlowWidth, static_cast<float>(rowCount), 1.0f});
    object.SetActive(true);
    // An earlier fade could still be running and would compete with the new one over the opacity.
    Engine::Tween::KillTweensOf(*glow);
    glow->SetOpacity(0.0f);
    Engine::Tween::OpacityTo(*glow, GlowOpacity, GlowFadeSeconds).SetRunWhilePaused();
}

void HintFinder::Unlight() {
    // Works when nothing is lit as well, so the event handlers call it without checking.
    litColumn = -1;
    if (Engine::Render::Sprite* glow = Glow.Get()) {
        Engine::Tween::KillTweensOf(*glow);
        glow->Object().SetActive(false);
    }
}

}  // namespace Src::Framework::InputSystem
