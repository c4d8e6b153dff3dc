/*
 * Clamps, moves and queries one scroll offset: ScrollBy and Reveal write it and keep it between 0
 * and MaxOffset, and the row queries turn it into rows and depths.
 */
#include "Framework/UI/ScrollList.h"

#include <algorithm>
#include <cmath>

namespace Src::Framework::UI {

float ScrollList::MaxOffset() const {
    // Fewer rows than the window holds gives a negative product, so the floor of 0 pins a short
    // list in place.
    return std::max(0.0f, static_cast<float>(count - visibleRows) * rowHeight);
}

void ScrollList::ScrollBy(float distance) { offset = std::clamp(offset + distance, 0.0f, MaxOffset()); }

void ScrollList::Reveal(int row) {
    if (row < 0 || row >= count) return;
    const float top = static_cast<float>(row) * rowHeight;
    const float bottom = top + rowHeight;
    const float window = static_cast<float>(visibleRows) * rowHeight;
    if (top < offset) offset = top;
    if (bottom > offset + window) offset = bottom - window;
    offset = std::clamp(offset, 0.0f, MaxOffset());
}

int ScrollList::FirstShownRow() const { return static_cast<int>(std::floor(offset / rowHeight)); }

int ScrollList::RowAt(float depth) const {
    if (depth < 0.0f || depth >= static_cast<float>(visibleRows) * rowHeight) return -1;
    // With rowHeight 2 and offset 1, depth 3.5 gives floor(4.5 / 2), row 2.
    const int row = static_cast<int>(std::floor((depth + offset) / rowHeight));
    return row < count ? row : -1;
}

float ScrollList::RowMiddleDepth(int row) const {
    return (static_cast<float>(row) + 0.5f) * rowHeight - offset;
}

}  // namespace Src::Framework::UI
