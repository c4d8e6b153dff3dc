/*
 * Pins down how board cells map to world coordinates: cells lie one unit apart, the board is
 * centred on zero, columns run to the right and rows run down. Tables of cases cover nine, four
 * and one cells per side, and a last one covers where a shot comes to rest.
 */
#include <gtest/gtest.h>

#include "Framework/GameBoard/BoardGeometry.h"

namespace Src::Framework::GameBoard {
namespace {

struct CentreCase {
    int count;  // columns or rows of the board
    int index;
    float expected;
};

TEST(BoardGeometryTest, ColumnCentresRunFromLeftToRightAroundZero) {
    // The first centre is -(count - 1) / 2: nine columns start at -4, four at -1.5, and a single
    // one sits at 0.
    const CentreCase cases[] = {
        {9, 0, -4.0f}, {9, 4, 0.0f}, {9, 8, 4.0f}, {4, 0, -1.5f}, {4, 3, 1.5f}, {1, 0, 0.0f},
    };
    for (const CentreCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.count << " columns, column " << test.index);
        EXPECT_FLOAT_EQ(BoardGeometry::ColumnX(test.index, test.count), test.expected);
    }
    EXPECT_FLOAT_EQ(BoardGeometry::ColumnX(0), -4.0f);
}

TEST(BoardGeometryTest, RowCentresRunDownFromTheTop) {
    const CentreCase cases[] = {
        {9, 0, 4.0f}, {9, 4, 0.0f}, {9, 8, -4.0f}, {4, 0, 1.5f}, {4, 3, -1.5f}, {1, 0, 0.0f},
    };
    for (const CentreCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.count << " rows, row " << test.index);
        EXPECT_FLOAT_EQ(BoardGeometry::RowY(test.index, test.count), test.expected);
    }
    EXPECT_FLOAT_EQ(BoardGeometry::RowY(0), 4.0f);
}

TEST(BoardGeometryTest, ShotLandsInTheRowBelowTheColumnsLastTile) {
    struct LandingCase {
        int column;
        int tileCount;
        Engine::Vector3 expected;
    };
    // Tiles fill a column from row 0, so three tiles in column 2 put the shot in row 3: x = 2 - 4
    // = -2, y = 4 - 3 = 1. Eight tiles leave just the last row.
    const LandingCase cases[] = {
        {0, 0, {-4.0f, 4.0f, 0.0f}},
        {2, 3, {-2.0f, 1.0f, 0.0f}},
        {8, 8, {4.0f, -4.0f, 0.0f}},
    };
    for (const LandingCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << test.column << " with " << test.tileCount << " tiles");
        EXPECT_EQ(BoardGeometry::LandingCell(test.column, test.tileCount), test.expected);
    }
}

}  // namespace
}  // namespace Src::Framework::GameBoard
