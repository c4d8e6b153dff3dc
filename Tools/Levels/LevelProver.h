#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "Engine/Storage/JsonView.h"

namespace Tools::Levels {

// The solver's part of `tenshot-levels validate --prove`: every level of a list searched with its
// preset numbers, one verdict line per level (the first `MostLines` of them), then a count.
class LevelProver {
public:
    static constexpr std::size_t MostLines = 500;

    // True when every level was proven winnable.
    static bool Prove(const Engine::Storage::JsonView& levels, std::uint64_t budget, std::ostream& out);
};

}  // namespace Tools::Levels
