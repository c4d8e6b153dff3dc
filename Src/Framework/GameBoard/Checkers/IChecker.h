#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"

namespace Src::Framework::GameBoard::Checkers {

// Something that looks at a landing on the board: the aim preview, the landing itself and the
// board-wide scan after the columns have closed up. The board builder hands every checker the board's
// one list of columns.
class IChecker {
public:
    virtual ~IChecker() = default;

    // The board's columns, shared by every component that works on the board; nullptr until built.
    std::vector<Column>* Columns = nullptr;

    // A landing of `number` in column `xCoord`; `yCoord` is the index of the tile it lands against
    // (-1 for an empty column), so the number itself sits at `yCoord` + 1.
    virtual void Check(int xCoord, int yCoord, int number) = 0;

protected:
    IChecker() = default;
    IChecker(const IChecker&) = default;
    IChecker& operator=(const IChecker&) = default;
};

}  // namespace Src::Framework::GameBoard::Checkers
