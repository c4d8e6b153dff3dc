#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

// The positions a search has proven lost: a board with its number of shots made, and with how many
// shots that clear nothing the search could still afford there (a position lost with that allowance is
// lost with any smaller one). Each column of digits is packed into one number (a leading 1, then the
// digits), so a position is ten small words; a board and its mirror image are stored as one. Open
// addressing in one table that doubles when half full, so looking up and adding allocate nothing in
// between.
class SolvedPositions {
public:
    struct Key {
        std::array<std::uint32_t, Board::ColumnCount> columns{};
        std::uint32_t shot = 0;
        bool operator==(const Key&) const = default;
    };

    // Only boards of digits 0 to 9 can be packed.
    static Key KeyOf(const Board& board, int shot);
    // For a position whose future differs in the mirror (the chooser reads the board from the left):
    // the board as it is, with `tag` standing for the shots made and whatever else that future hangs on.
    static Key ExactKeyOf(const Board& board, std::uint32_t tag);

    // The table stops growing here (some 180 MB); once that is half full, further positions are not
    // remembered, which only makes the search slower, never wrong.
    static constexpr std::size_t MaxCapacity = std::size_t{1} << 22;

    explicit SolvedPositions(std::size_t initialCapacity = std::size_t{1} << 16);

    // Whether the position is known to be lost with `allowance` or a larger one.
    bool LostWith(const Key& key, int allowance) const;
    void AddLost(const Key& key, int allowance);
    // Forgets everything and gives back memory a large search took.
    void Clear();
    std::size_t Size() const { return size; }

private:
    static std::uint64_t Hash(const Key& key);
    void Grow();

    std::size_t initialCapacity;
    struct Slot {
        Key key;  // a slot whose first column is 0 is free (a packed column is never 0)
        int allowance = 0;
    };
    void Insert(const Slot& entry);

    std::vector<Slot> slots;
    std::size_t size = 0;
};

}  // namespace Src::Framework::GameBoard::Rules
