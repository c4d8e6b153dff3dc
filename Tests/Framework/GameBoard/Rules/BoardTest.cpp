/*
 * Checks the text form of a board in both directions: FromEncoded yields a board or no value, and
 * Encode and EncodeCompact write it back. A digit is a tile, x an empty cell, and a semicolon ends
 * each row, the top row first.
 */
#include "Framework/GameBoard/Rules/Board.h"

#include <gtest/gtest.h>

namespace Src::Framework::GameBoard::Rules {
namespace {

TEST(Board, ReadsLevelStringsAndRefusesWhatTheBoardCannotHold) {
    struct Case {
        const char* encoded;
        bool readable;
        const char* compact;  // the same board written back, when readable
    };
    // The compact form drops empty cells at the end of a row and empty rows at the end of the
    // board, so "5xxxxxxxx;xxxxxxxxx;" comes back as "5;".
    const Case cases[] = {
        {"", true, ""},
        {"52;8;5;", true, "52;8;5;"},
        {"x4x375;xxx72;", true, "x4x375;xxx72;"},
        {"5xxxxxxxx;xxxxxxxxx;", true, "5;"},
        {"123456789;123456789;123456789;123456789;123456789;123456789;123456789;123456789;123456789;", true,
         "123456789;123456789;123456789;123456789;123456789;123456789;123456789;123456789;123456789;"},
        {"x;5;", false, nullptr},            // a tile below an empty cell
        {"1234567890;", false, nullptr},     // a tenth column
        {"1;1;1;1;1;1;1;1;1;1;", false, nullptr},  // a tenth row
        {"5a;", false, nullptr},
        {"5 ;", false, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.encoded);
        const auto board = Board::FromEncoded(test.encoded);
        ASSERT_EQ(board.has_value(), test.readable);
        if (board) {
            EXPECT_EQ(board->EncodeCompact(), test.compact);
        }
    }
}

TEST(Board, KeepsEachColumnFromTheTopDown) {
    const Board board = *Board::FromEncoded("x4x375;xxx72;");
    EXPECT_EQ(board.TileCount(), 6);
    EXPECT_EQ(board.Count(0), 0);
    EXPECT_EQ(board.Count(3), 2);
    // Column 3 reads 3 in the first row and 7 in the second, so its count is 2.
    EXPECT_EQ(board.At(3, 0), 3);
    EXPECT_EQ(board.At(3, 1), 7);
    // The full form spells out nine rows of nine cells.
    EXPECT_EQ(board.Encode(), "x4x375xxx;xxx72xxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;");
    EXPECT_EQ(*Board::FromEncoded(board.Encode()), board);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
