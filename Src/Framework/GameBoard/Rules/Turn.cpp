#include "Framework/GameBoard/Rules/Turn.h"

#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"

namespace Src::Framework::GameBoard::Rules {

// The steps of TurnScript::Write, tallied as they go instead of kept, so a search can play millions
// of turns without allocating.
TurnOutcome Turn::Play(Board& board, int column, int number, int multiplier) {
    TurnOutcome outcome;
    const LandingStep landing = TurnSteps::Land(board, column, number, multiplier);
    outcome.fired = landing.fired;
    if (!landing.Matched()) return outcome;
    outcome.landingRemoved = landing.TilesRemoved();
    outcome.tilesRemoved = outcome.landingRemoved;
    outcome.points = landing.Points();
    CloseUpStep closeUp;
    TurnSteps::CloseUp(board, closeUp);
    while (closeUp.Moved()) {
        ++outcome.boardChecks;
        const BoardCheckStep check = TurnSteps::CheckBoard(board, outcome.boardChecks, multiplier);
        outcome.points = Scoring::Add(outcome.points, check.Points());
        outcome.tilesRemoved += static_cast<int>(check.removed.Size());
        TurnSteps::CloseUp(board, closeUp);
    }
    return outcome;
}

}  // namespace Src::Framework::GameBoard::Rules
