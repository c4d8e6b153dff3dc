/*
 * Reads the tiles around each column's landing cell and returns a number from the first column
 * whose tiles fit a pattern. Each pattern scan hands Scan a column range and a small test; absent
 * tiles are empty optionals, which never match, so the tests need no bounds checks of their own.
 */
#include "Framework/GameBoard/Rules/ChooserScans.h"

#include <optional>

#include "Framework/GameBoard/Rules/MatchRule.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

using Tile = std::optional<int>;

// The three tiles that a shot into one column lands among.
struct Surroundings {
    Tile above;
    Tile left;
    Tile right;
};

Tile TileAt(const Board& board, int column, int row) {
    if (column < 0 || column >= Board::ColumnCount || row < 0 || row >= board.Count(column)) return std::nullopt;
    const int number = board.At(column, row);
    return number == Board::NoTile ? std::nullopt : Tile(number);
}

// With 3 tiles in the column, `above` is row 2 and the sides are row 3, so a side column needs at
// least 4 tiles. An empty column asks for row -1 and gets no tile above.
Surroundings SurroundingsOf(const Board& board, int column) {
    const int count = board.Count(column);
    return {TileAt(board, column, count - 1), TileAt(board, column - 1, count), TileAt(board, column + 1, count)};
}

bool BothMatch(Tile first, Tile second) { return first && second && MatchRule::Matches(*first, *second); }

// Walks columns first..(last column - spareAtEnd) and returns what `pick` finds at the first one, or 0.
template <class Pick>
int Scan(const Board& board, int first, int spareAtEnd, Pick pick) {
    // With nine columns, first 1 and spareAtEnd 1 visit columns 1 to 7, the ones with a neighbour
    // on both sides.
    const int last = Board::ColumnCount - 1 - spareAtEnd;
    for (int column = first; column <= last; ++column) {
        const Surroundings at = SurroundingsOf(board, column);
        // This applies to every pattern, even the horizontal one, whose test never looks at
        // `above`.
        if (!at.above) continue;
        if (const Tile found = pick(at)) return *found;
    }
    return 0;
}

}  // namespace

int ChooserScans::ThreeNumbers(const Board& board) {
    return Scan(board, 1, 1, [](const Surroundings& at) {
        return BothMatch(at.above, at.left) && BothMatch(at.above, at.right) ? at.above : std::nullopt;
    });
}

int ChooserScans::TwoHorizontalNumbers(const Board& board) {
    return Scan(board, 1, 1, [](const Surroundings& at) { return BothMatch(at.left, at.right) ? at.left : std::nullopt; });
}

int ChooserScans::TwoPlusSignNumbers(const Board& board) {
    return Scan(board, 1, 1, [](const Surroundings& at) {
        // Needed because one matching side would satisfy the "or" below even with the other side
        // absent.
        const bool sidesPresent = at.left && at.right;
        return sidesPresent && (BothMatch(at.above, at.left) || BothMatch(at.above, at.right)) ? at.above : std::nullopt;
    });
}

int ChooserScans::LeftNumber(const Board& board) {
    return Scan(board, 1, 0, [](const Surroundings& at) { return BothMatch(at.above, at.left) ? at.above : std::nullopt; });
}

int ChooserScans::RightNumber(const Board& board) {
    return Scan(board, 0, 1, [](const Surroundings& at) { return BothMatch(at.above, at.right) ? at.above : std::nullopt; });
}

int ChooserScans::LastTileFrom(const Board& board, int start) {
    // TileFrom skips empty columns before asking for a row, so count - 1 is never negative.
    return TileFrom(board, start, [](int count) { return count - 1; });
}

}  // namespace Src::Framework::GameBoard::Rules
