#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::InputSystem {

// Names the column whose hit area carries it, so a pointer over the hit area knows where to shoot.
class LineIndex final : public Engine::Component {
public:
    LineIndex() = default;
    explicit LineIndex(int columnIndex) : ColumnIndex(columnIndex) {}

    // Scene setting: 0 for the leftmost column up to 8.
    int ColumnIndex = 0;
};

}  // namespace Src::Framework::InputSystem
