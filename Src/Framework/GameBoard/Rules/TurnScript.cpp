/*
 * Records a turn as a list of steps by running TurnSteps on a copy of the board, then totals
 * points and tiles from that record. Each step changes the copy that the next one reads, so their
 * order matters.
 */
#include "Framework/GameBoard/Rules/TurnScript.h"

#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"

namespace Src::Framework::GameBoard::Rules {

int TurnScript::Points() const {
    int points = landing.Points();
    for (const BoardCheckStep& check : boardChecks) points = Scoring::Add(points, check.Points());
    return points;
}

int TurnScript::TilesRemoved() const {
    int removed = landing.TilesRemoved();
    for (const BoardCheckStep& check : boardChecks) removed += static_cast<int>(check.removed.Size());
    return removed;
}

TurnScript TurnScript::Write(const Board& board, int column, int number, int multiplier) {
    TurnScript script;
    script.after = board;
    script.landing = TurnSteps::Land(script.after, column, number, multiplier);
    if (!script.landing.Matched()) return script;
    // The loop reads the last close-up, so one must be stored before it starts.
    script.closeUps.push_back(TurnSteps::CloseUp(script.after));
    while (script.closeUps.back().Moved()) {
        // Numbered from the checks already stored: 1 for the first, 2 for the next, which raises
        // the points per tile.
        const int check = static_cast<int>(script.boardChecks.size()) + 1;
        script.boardChecks.push_back(TurnSteps::CheckBoard(script.after, check, multiplier));
        script.closeUps.push_back(TurnSteps::CloseUp(script.after));
    }
    return script;
}

}  // namespace Src::Framework::GameBoard::Rules
