/*
 * Turns one removal into timed steps: the tile stays for a moment, then explodes and is destroyed,
 * while a separate routine later wakes the column closer. Looks and sounds are passed on to the
 * shared effects with this component's settings.
 */
#include "Framework/GameBoard/Checkers/RemovingChecker.h"

#include "Engine/Core/World.h"
#include "Framework/GameBoard/Checkers/MatchEffects.h"

namespace Src::Framework::GameBoard::Checkers {

void RemovingChecker::MarkMatched(NumberSystem::NumberTransform& tile) const {
    MatchEffects::ShowMatched(tile, MatchedBGColor, MatchedFGColor, ColorTransitionDuration);
}

void RemovingChecker::PlayMatchSound() const { MatchEffects::PlayMatchSound(MatchSound, AudioSource); }

void RemovingChecker::FloatPoints(const std::vector<Engine::Vector3>& removed, int points, int step) const {
    MatchEffects::ShowPoints(ScorePopups, removed, points, step);
}

// The position is read now and handed over by value, because the tile is destroyed after the same
// delay that the explosion waits for.
void RemovingChecker::StartRemoval(Engine::SceneObject& tile, int points) {
    StartRoutine(Explosion(tile.Position(), points));
    GetWorld().Destroy(tile, DestroyDelay);
}

// The step is held by value: the routine outlives its caller, whose own copy may be replaced
// meanwhile.
Engine::Routine RemovingChecker::Retreat(Rules::CloseUpStep step) {
    co_await Engine::Wait(RetreatDelay);
    if (auto* retreat = RetreatController.Get()) retreat->CheckBoard(step);
}

Engine::Routine RemovingChecker::Explosion(Engine::Vector3 position, int points) {
    co_await Engine::Wait(DestroyDelay);
    MatchEffects::Explode(position, ScoreText, points, isVibrated);
}

}  // namespace Src::Framework::GameBoard::Checkers
