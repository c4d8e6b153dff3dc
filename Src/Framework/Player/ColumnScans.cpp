#include "Framework/Player/ColumnScans.h"

#include <cstddef>
#include <optional>

#include "Engine/Core/Random.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Checkers/MatchRules.h"

namespace Src::Framework::Player {

namespace {

using Columns = ColumnScans::Columns;
using GameBoard::Checkers::Matches;
using Tile = std::optional<int>;

// The three tiles that a shot into one column lands among.
struct Landing {
    Tile above;
    Tile left;
    Tile right;
};

int TileCount(const Columns& columns, int column) {
    if (column < 0 || column >= static_cast<int>(columns.size())) return 0;
    return static_cast<int>(columns[static_cast<std::size_t>(column)].NumberList.size());
}

Tile TileAt(const Columns& columns, int column, int index) {
    if (index < 0 || index >= TileCount(columns, column)) return std::nullopt;
    const auto& tile = columns[static_cast<std::size_t>(column)].NumberList[static_cast<std::size_t>(index)];
    return tile ? Tile(tile->Number) : std::nullopt;
}

Landing LandingAt(const Columns& columns, int column) {
    const int count = TileCount(columns, column);
    return {TileAt(columns, column, count - 1), TileAt(columns, column - 1, count), TileAt(columns, column + 1, count)};
}

bool BothMatch(Tile a, Tile b) { return a && b && Matches(*a, *b); }

// Walks columns first..(size - 1 - spareAtEnd) and returns what `pick` finds at the first one, or 0.
template <class Pick>
int Scan(const Columns& columns, int first, int spareAtEnd, Pick pick) {
    const int last = static_cast<int>(columns.size()) - 1 - spareAtEnd;
    for (int column = first; column <= last; ++column) {
        const Landing landing = LandingAt(columns, column);
        if (!landing.above) continue;
        if (const Tile found = pick(landing)) return *found;
    }
    return 0;
}

// The nine column positions from a random start, wrapping round; `take` answers for one column or
// passes it by.
template <class Take>
int WalkFromRandomColumn(const Columns& columns, Take take) {
    constexpr int positions = GameBoard::BoardGeometry::ColumnCount;
    const int start = Engine::Random::Range(0, positions);
    for (int step = 0; step < positions; ++step) {
        const int column = (start + step) % positions;
        const int count = TileCount(columns, column);
        if (count == 0) continue;
        if (const Tile found = take(column, count)) return *found;
    }
    return 1;
}

}  // namespace

int ColumnScans::ThreeNumbers(const Columns& columns) {
    return Scan(columns, 1, 1, [](const Landing& at) {
        return BothMatch(at.above, at.left) && BothMatch(at.above, at.right) ? at.above : std::nullopt;
    });
}

int ColumnScans::TwoHorizontalNumbers(const Columns& columns) {
    return Scan(columns, 1, 1, [](const Landing& at) { return BothMatch(at.left, at.right) ? at.left : std::nullopt; });
}

int ColumnScans::TwoPlusSignNumbers(const Columns& columns) {
    return Scan(columns, 1, 1, [](const Landing& at) {
        const bool sidesPresent = at.left && at.right;
        return sidesPresent && (BothMatch(at.above, at.left) || BothMatch(at.above, at.right)) ? at.above
                                                                                               : std::nullopt;
    });
}

int ColumnScans::LeftNumber(const Columns& columns) {
    return Scan(columns, 1, 0,
                [](const Landing& at) { return BothMatch(at.above, at.left) ? at.above : std::nullopt; });
}

int ColumnScans::RightNumber(const Columns& columns) {
    return Scan(columns, 0, 1,
                [](const Landing& at) { return BothMatch(at.above, at.right) ? at.above : std::nullopt; });
}

int ColumnScans::LastTileOfRandomColumn(const Columns& columns) {
    return WalkFromRandomColumn(columns, [&](int column, int count) { return TileAt(columns, column, count - 1); });
}

int ColumnScans::RandomTileOfRandomColumn(const Columns& columns) {
    return WalkFromRandomColumn(
        columns, [&](int column, int count) { return TileAt(columns, column, Engine::Random::Range(0, count)); });
}

}  // namespace Src::Framework::Player
