#pragma once

namespace Src::Framework::GameBoard::Rules {

// Two numbers go together when they are equal or make 10. The sum is taken wide, so no number a level
// file can hold overflows it.
class MatchRule {
public:
    static constexpr int MakesTen = 10;

    MatchRule() = delete;

    static constexpr bool Matches(int first, int second) {
        return first == second || static_cast<long long>(first) + static_cast<long long>(second) == MakesTen;
    }
};

}  // namespace Src::Framework::GameBoard::Rules
