#pragma once

namespace Src::Framework::GameBoard::Rules {

// Two numbers go together when they are equal or make 10. The sum is taken wide, so no number a level
// file can hold overflows it.
class MatchRule {
public:
    static constexpr int MakesTen = 10;
    // Digits fall into classes that never match across: a digit and its partner to ten share one.
    static constexpr int ClassCount = MakesTen / 2 + 1;

    MatchRule() = delete;

    static constexpr bool Matches(int first, int second) {
        return first == second || static_cast<long long>(first) + static_cast<long long>(second) == MakesTen;
    }
    // The number that makes ten with `number`.
    static constexpr int PartnerOf(int number) { return MakesTen - number; }
    // The class of a digit from 0 to 9: the smaller of it and its partner.
    static constexpr int ClassOf(int digit) { return digit < PartnerOf(digit) ? digit : PartnerOf(digit); }
};

}  // namespace Src::Framework::GameBoard::Rules
