#pragma once

namespace Src::Framework::UI {

// The arithmetic of a list that scrolls: `count` rows of one height seen through a window of
// `visibleRows` rows. The offset is how far the list has moved up, in the rows' own units, from 0
// (the first row at the top) to the point where the last row sits at the bottom.
struct ScrollList {
    int count = 0;
    float rowHeight = 1.0f;
    int visibleRows = 1;
    float offset = 0.0f;

    float MaxOffset() const;
    void ScrollBy(float distance);
    // Scrolls as little as it takes to show the row whole.
    void Reveal(int row);
    // The row at the top of the window, partly hidden or not.
    int FirstShownRow() const;
    // The row under a point `depth` below the window's top edge; -1 outside the window or the list.
    int RowAt(float depth) const;
    // The distance from the window's top edge down to the row's middle.
    float RowMiddleDepth(int row) const;
};

}  // namespace Src::Framework::UI
