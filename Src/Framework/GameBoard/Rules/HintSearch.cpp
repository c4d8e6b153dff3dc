/*
 * Turns level solver results into a hint for the next shot. Without a chooser it searches the
 * known numbers alone; with one it first asks for a win under every draw, then, if that is proven
 * impossible, for a win under the luckiest draws. Both searches share one budget.
 */
#include "Framework/GameBoard/Rules/HintSearch.h"

#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

Hint FromResult(const SolveResult& result, HintVerdict won, std::uint64_t positions) {
    Hint hint;
    hint.positions = positions;
    // A win without shots has no first column to show, so it falls through to NotFound.
    if (result.verdict == SolveVerdict::Won && !result.shots.empty()) {
        hint.verdict = won;
        hint.column = result.shots.front();
    } else {
        hint.verdict = result.verdict == SolveVerdict::Lost ? HintVerdict::NoWin : HintVerdict::NotFound;
    }
    return hint;
}

}  // namespace

Hint HintSearch::Find(const HintPosition& position, std::uint64_t budget) {
    // A level already decided has no next shot to show.
    if (GameEnd::Decide(position.board.TileCount(), position.moves) != GameOutcome::Continue) return {};
    if (!position.chooser) {
        // Past the known numbers nothing is foreseen, so a loss after them proves nothing.
        const SolveResult known = LevelSolver(budget).Solve(position.board, position.known, position.moves);
        Hint hint = FromResult(known, HintVerdict::Win, known.positions);
        // Moves are above 0 here, because Decide returned Continue, so the cast cannot wrap. With
        // 3 known numbers and 5 moves, a loss covers only three shots and is downgraded to
        // NotFound.
        const bool allKnown = position.known.size() >= static_cast<std::size_t>(position.moves);
        if (hint.verdict == HintVerdict::NoWin && !allKnown) hint.verdict = HintVerdict::NotFound;
        return hint;
    }
    const SolveResult sure = LevelSolver(budget).SolveAhead(position.board, position.known, position.moves,
                                                            *position.chooser, LevelSolver::Draws::Every);
    // An Unknown result also returns here, as NotFound: only a proven loss allows the weaker
    // search.
    if (sure.verdict != SolveVerdict::Lost) return FromResult(sure, HintVerdict::Win, sure.positions);
    // Guards the unsigned subtraction against wrapping. A budget of 120,000 with 30,000 spent
    // leaves 90,000.
    const std::uint64_t left = budget > sure.positions ? budget - sure.positions : 0;
    const SolveResult lucky = LevelSolver(left).SolveAhead(position.board, position.known, position.moves,
                                                           *position.chooser, LevelSolver::Draws::Luckiest);
    return FromResult(lucky, HintVerdict::WinWithLuck, sure.positions + lucky.positions);
}

}  // namespace Src::Framework::GameBoard::Rules
