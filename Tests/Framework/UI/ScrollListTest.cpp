/*
 * Checks the arithmetic of a scrolling list without any world or platform. A list is set up from
 * its row count, row height, number of rows seen and offset; the tests scroll it or reveal a row
 * and compare the offset and the rows found with worked values.
 */
#include "Framework/UI/ScrollList.h"

#include <gtest/gtest.h>

namespace Src::Framework::UI {
namespace {

TEST(ScrollList, StaysWithinTheListAndFindsTheRowUnderAPoint) {
    struct Case {
        const char* name;
        int count;
        float scrollBy;
        float offset;     // after the scroll
        int firstShown;
        float tapDepth;   // below the window's top
        int rowTapped;
    };
    // Rows one unit high, four of them seen at a time.
    const Case cases[] = {
        {"no scroll", 10, 0.0f, 0.0f, 0, 0.5f, 0},
        {"half a row down", 10, 0.5f, 0.5f, 0, 0.6f, 1},
        {"past the end stops with the last row at the bottom", 10, 50.0f, 6.0f, 6, 3.5f, 9},
        {"above the start stops at the first row", 10, -3.0f, 0.0f, 0, 0.5f, 0},
        {"a list shorter than the window never moves", 2, 3.0f, 0.0f, 0, 2.5f, -1},
        {"a tap above the window", 10, 0.0f, 0.0f, 0, -0.1f, -1},
        {"a tap below the window", 10, 0.0f, 0.0f, 0, 4.0f, -1},
        {"an empty list", 0, 1.0f, 0.0f, 0, 0.5f, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScrollList list{test.count, 1.0f, 4, 0.0f};
        // The offset stays between 0 and the rows that do not fit: 10 rows with 4 seen stop at 6,
        // and 2 rows stay at 0.
        list.ScrollBy(test.scrollBy);
        EXPECT_FLOAT_EQ(list.offset, test.offset);
        EXPECT_EQ(list.FirstShownRow(), test.firstShown);
        // The row comes from offset plus depth: 0.5 + 0.6 = 1.1 is row 1, and 6 + 3.5 = 9.5 is row
        // 9. A tap outside the window or past the last row gives -1, and a depth of exactly 4 is
        // already outside.
        EXPECT_EQ(list.RowAt(test.tapDepth), test.rowTapped);
    }
}

TEST(ScrollList, RevealScrollsAsLittleAsItTakesToShowARowWhole) {
    ScrollList list{100, 1.0f, 4, 0.0f};
    list.Reveal(2);
    EXPECT_FLOAT_EQ(list.offset, 0.0f) << "already in view";
    list.Reveal(9);
    EXPECT_FLOAT_EQ(list.offset, 6.0f) << "row 9 at the bottom";
    list.Reveal(7);
    // At offset 6 rows 6 to 9 are whole, so revealing row 7 changes nothing.
    EXPECT_FLOAT_EQ(list.offset, 6.0f);
    list.Reveal(3);
    EXPECT_FLOAT_EQ(list.offset, 3.0f) << "row 3 at the top";
    list.Reveal(99);
    EXPECT_FLOAT_EQ(list.offset, 96.0f);
    // The middle of row 99 lies at 99.5, which is 3.5 below the offset of 96.
    EXPECT_FLOAT_EQ(list.RowMiddleDepth(99), 3.5f);
}

}  // namespace
}  // namespace Src::Framework::UI
