/*
 * Searches sequences of shots depth first for one that empties the board. Solve and SolveAhead set
 * up who supplies the numbers, and Run resets the shared state and repeats the search with a
 * growing allowance of shots that clear nothing. Search settles one position from memory or picks
 * its next number; TryNumber plays that number into each open column and calls Search again, while
 * TryDraws does so for each number the random fallback may give. Once `outOfBudget` is set, a
 * false result means "not shown", so callers must test it before treating false as a loss.
 */
#include "Framework/GameBoard/Rules/LevelSolver.h"

#include <algorithm>

#include "Framework/GameBoard/Rules/ChooserScans.h"
#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/MatchRule.h"
#include "Framework/GameBoard/Rules/Turn.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

bool IsDigit(int number) { return number >= 0 && number <= 9; }

// The board after one candidate shot; `tiles` is kept so that sorting need not count again.
struct Child {
    Board board;
    int column = 0;
    int tiles = 0;
    bool wasted = false;  // the shot cleared nothing
};

}  // namespace

SolveResult LevelSolver::Solve(const Board& board, const std::vector<int>& presets, int moves) {
    chooserServes = false;
    // Negative moves become 0 before the cast, which would otherwise turn them into a huge count.
    // The limit below applies after this cut, so a long preset list with few moves is still
    // searched.
    const std::size_t shots = std::min<std::size_t>(presets.size(), static_cast<std::size_t>(std::max(0, moves)));
    if (shots > static_cast<std::size_t>(MaxShots)) return {};
    return Run(board, {presets.begin(), presets.begin() + static_cast<std::ptrdiff_t>(shots)}, static_cast<int>(shots));
}

SolveResult LevelSolver::SolveAhead(const Board& board, const std::vector<int>& known, int moves,
                                    const NumberChooser& chooser, Draws drawRule) {
    // The limit is on moves, not on known numbers, because the chooser fills every shot after
    // them.
    if (moves > MaxShots) return {};
    chooserServes = true;
    draws = drawRule;
    start = chooser;
    const std::size_t shots = static_cast<std::size_t>(std::max(0, moves));
    const std::size_t knownShots = std::min(known.size(), shots);
    return Run(board, {known.begin(), known.begin() + static_cast<std::ptrdiff_t>(knownShots)}, static_cast<int>(shots));
}

SolveResult LevelSolver::Run(const Board& board, const std::vector<int>& known, int shots) {
    SolveResult result;
    positions = 0;
    outOfBudget = false;
    shotLimit = shots;
    numbers = known;
    if (!std::all_of(numbers.begin(), numbers.end(), IsDigit)) return result;  // only digits can be searched
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int row = 0; row < board.Count(column); ++row) {
            if (!IsDigit(board.At(column, row))) return result;
        }
    }
    const int knownCount = static_cast<int>(numbers.size());
    // The extra last entry stays all zero, for the point where no known number is left. Filling
    // backwards makes each entry the one after it plus its own number: with three numbers, entry 2
    // counts the third alone and entry 0 counts all three.
    numbersLeftByClass.assign(static_cast<std::size_t>(knownCount) + 1, {});
    for (int shot = knownCount - 1; shot >= 0; --shot) {
        numbersLeftByClass[static_cast<std::size_t>(shot)] = numbersLeftByClass[static_cast<std::size_t>(shot) + 1];
        ++numbersLeftByClass[static_cast<std::size_t>(shot)][static_cast<std::size_t>(MatchRule::ClassOf(numbers[static_cast<std::size_t>(shot)]))];
    }
    path.assign(static_cast<std::size_t>(shotLimit), 0);
    // Keys hold the shot index but not the numbers to come, so losses from an earlier run would be
    // wrong here. Within a run the memory is kept from round to round.
    lost.Clear();

    // A board that starts empty is won with `shots` left empty.
    if (GameEnd::Decide(board.TileCount(), shotLimit) == GameOutcome::Win) {
        result.verdict = SolveVerdict::Won;
    } else {
        const NumberChooser cycle = chooserServes ? start : NumberChooser{};
        // A round with allowance 0 follows only shots that clear something. The last round, with
        // allowance equal to the shot limit, excludes nothing, so only its failure proves a loss.
        for (int allowance = 0; allowance <= shotLimit && !outOfBudget; ++allowance) {
            if (Search(board, 0, allowance, cycle)) {
                result.verdict = SolveVerdict::Won;
                result.shots = winningShots;
                break;
            }
        }
        if (result.verdict != SolveVerdict::Won) result.verdict = outOfBudget ? SolveVerdict::Unknown : SolveVerdict::Lost;
    }
    result.positions = positions;
    return result;
}

bool LevelSolver::Search(const Board& board, int shot, int wasteLeft, const NumberChooser& cycle) {
    // Tested before counting, so `positions` never exceeds the budget.
    if (positions >= budget) {
        outOfBudget = true;
        return false;
    }
    ++positions;
    if (shot >= shotLimit) return false;
    // More shots that clear nothing than shots left is no limit at all.
    const int allowance = std::min(wasteLeft, shotLimit - shot);
    const SolvedPositions::Key key = KeyOf(board, shot, cycle);
    if (lost.LostWith(key, allowance)) return false;
    // A lone tile could still be paired by a number from the chooser, so the test holds only when
    // all remaining numbers are known.
    const bool knownToTheEnd = !chooserServes || shotLimit <= static_cast<int>(numbers.size());
    if (knownToTheEnd && CannotBeCleared(board, shot)) {
        // This loss does not depend on wasted shots, so it is stored with the largest allowance
        // possible here and holds in later rounds too.
        lost.AddLost(key, shotLimit - shot);
        return false;
    }

    bool won = false;
    if (shot < static_cast<int>(numbers.size())) {
        won = TryNumber(board, shot, allowance, numbers[static_cast<std::size_t>(shot)], cycle);
    } else {
        // A copy, because the caller passes the same `cycle` to every sibling column.
        NumberChooser next = cycle;
        const int number = next.TakePatternNumber(board);
        won = number != 0 ? TryNumber(board, shot, allowance, number, next) : TryDraws(board, shot, allowance, next);
    }
    // A search cut short by the budget proves nothing and must not be remembered as lost.
    if (!won && !outOfBudget) lost.AddLost(key, allowance);
    return won;
}

bool LevelSolver::TryDraws(const Board& board, int shot, int allowance, const NumberChooser& cycleAfter) {
    // Several columns can end in the same number: last tiles 3, 3 and 7 need two searches, not
    // three.
    std::array<bool, 10> tried{};
    for (int start = 0; start < Board::ColumnCount; ++start) {
        const int number = ChooserScans::LastTileFrom(board, start);
        if (!IsDigit(number) || tried[static_cast<std::size_t>(number)]) continue;
        tried[static_cast<std::size_t>(number)] = true;
        const bool won = TryNumber(board, shot, allowance, number, cycleAfter);
        // Must come before the Draws::Every test, which would take an unfinished search for a
        // losing draw.
        if (outOfBudget) return false;
        if (won && draws == Draws::Luckiest) return true;
        if (!won && draws == Draws::Every) return false;
    }
    // Reaching the end means no draw lost under Every, but also that none won under Luckiest.
    return draws == Draws::Every;
}

bool LevelSolver::TryNumber(const Board& board, int shot, int allowance, int number, const NumberChooser& cycleAfter) {
    std::array<Child, Board::ColumnCount> children;
    int childCount = 0;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        if (board.IsFull(column)) continue;
        Child& child = children[static_cast<std::size_t>(childCount)];
        child.board = board;
        child.column = column;
        const bool cleared = Turn::Play(child.board, column, number, 1).landingRemoved > 0;
        // childCount has not moved on, so the next column overwrites this slot.
        if (!cleared && allowance == 0) continue;
        child.wasted = !cleared;
        child.tiles = child.board.TileCount();
        // The shot just played is already taken off the moves, yet clearing the board with the
        // last one still wins.
        if (GameEnd::Decide(child.tiles, shotLimit - shot - 1) == GameOutcome::Win) {
            path[static_cast<std::size_t>(shot)] = column;
            // Entries past `shot` may be left over from abandoned branches, so only the first shot
            // + 1 columns are copied.
            winningShots.assign(path.begin(), path.begin() + shot + 1);
            return true;
        }
        // A full board loses at once; a board out of moves is left to the search, which counts it.
        if (!GameEnd::IsFullBoard(child.tiles)) ++childCount;
    }
    // The shots that clear most come first: a win is usually found down one of those.
    std::array<int, Board::ColumnCount> order{};
    for (int index = 0; index < childCount; ++index) order[static_cast<std::size_t>(index)] = index;
    // Sorting indices leaves the boards in place, and the stable sort keeps equal tile counts in
    // left-to-right order.
    std::stable_sort(order.begin(), order.begin() + childCount, [&](int first, int second) {
        return children[static_cast<std::size_t>(first)].tiles < children[static_cast<std::size_t>(second)].tiles;
    });
    for (int index = 0; index < childCount; ++index) {
        const Child& child = children[static_cast<std::size_t>(order[static_cast<std::size_t>(index)])];
        path[static_cast<std::size_t>(shot)] = child.column;
        if (Search(child.board, shot + 1, allowance - (child.wasted ? 1 : 0), cycleAfter)) return true;
        if (outOfBudget) return false;
    }
    return false;
}

SolvedPositions::Key LevelSolver::KeyOf(const Board& board, int shot, const NumberChooser& cycle) const {
    if (!chooserServes) return SolvedPositions::KeyOf(board, shot);
    // The shot fills the low 8 bits and the cycle sits above them: shot 5 with a packed cycle of 3
    // gives 5 + 768 = 773. Shots here stay below MaxShots, 128; a limit above 256 would let them
    // run into the cycle's bits.
    return SolvedPositions::ExactKeyOf(board, static_cast<std::uint32_t>(shot) | cycle.Packed() << 8);
}

// A tile goes only together with a tile of its own class. A class with a single tile on the board and
// no number of its class still to come can never be cleared.
bool LevelSolver::CannotBeCleared(const Board& board, int shot) const {
    std::array<int, MatchRule::ClassCount> onBoard{};
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int row = 0; row < board.Count(column); ++row) ++onBoard[static_cast<std::size_t>(MatchRule::ClassOf(board.At(column, row)))];
    }
    const auto& comingUp = numbersLeftByClass[static_cast<std::size_t>(shot)];
    for (std::size_t matchClass = 0; matchClass < onBoard.size(); ++matchClass) {
        // Two or more tiles of a class may still meet, so only a count of exactly 1 is hopeless.
        if (onBoard[matchClass] == 1 && comingUp[matchClass] == 0) return true;
    }
    return false;
}

}  // namespace Src::Framework::GameBoard::Rules
