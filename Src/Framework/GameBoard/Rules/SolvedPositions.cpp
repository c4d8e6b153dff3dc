/*
 * Packs boards into keys and keeps each key in a linear-probing hash table with the largest
 * allowance it was proven lost with. A search builds a key, asks LostWith, and records a failed
 * position through AddLost. Probing relies on a power-of-two table that is at most half full,
 * which Insert upholds by growing the table or dropping the entry.
 */
#include "Framework/GameBoard/Rules/SolvedPositions.h"

#include <algorithm>
#include <bit>

namespace Src::Framework::GameBoard::Rules {


namespace {

std::uint32_t PackedColumn(const Board& board, int column) {
    // A column of 3 then 7 packs to 137 and an empty one to 1. The leading 1 keeps 0, 5 (105)
    // apart from 5 (15). Ten digits would no longer fit 32 bits.
    std::uint32_t packed = 1;
    for (int row = 0; row < board.Count(column); ++row) packed = packed * 10 + static_cast<std::uint32_t>(board.At(column, row));
    return packed;
}

}  // namespace

SolvedPositions::Key SolvedPositions::ExactKeyOf(const Board& board, std::uint32_t tag) {
    Key key;
    for (int column = 0; column < Board::ColumnCount; ++column) key.columns[static_cast<std::size_t>(column)] = PackedColumn(board, column);
    key.shot = tag;
    return key;
}

SolvedPositions::Key SolvedPositions::KeyOf(const Board& board, int shot) {
    Key straight;
    Key mirrored;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        const std::uint32_t packed = PackedColumn(board, column);
        straight.columns[static_cast<std::size_t>(column)] = packed;
        mirrored.columns[static_cast<std::size_t>(Board::ColumnCount - 1 - column)] = packed;
    }
    straight.shot = mirrored.shot = static_cast<std::uint32_t>(shot);
    // Taking the lexicographically smaller of the two gives a board and its mirror image the same
    // key, whichever was met first.
    return std::lexicographical_compare(mirrored.columns.begin(), mirrored.columns.end(), straight.columns.begin(),
                                        straight.columns.end())
               ? mirrored
               : straight;
}

// Rounding up to a power of two (100 becomes 128) lets `size - 1` serve as the probe mask.
SolvedPositions::SolvedPositions(std::size_t capacity)
    : initialCapacity(std::bit_ceil(std::clamp<std::size_t>(capacity, 16, MaxCapacity))), slots(initialCapacity) {}

std::uint64_t SolvedPositions::Hash(const Key& key) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ key.shot;
    for (const std::uint32_t column : key.columns) {
        hash ^= column;
        hash *= 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    return hash;
}

bool SolvedPositions::LostWith(const Key& key, int allowance) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const Slot& stored = slots[slot];
        if (stored.key.columns[0] == 0) return false;
        // A stored allowance of 3 answers yes for 2 or 3 and no for 4.
        if (stored.key == key) return stored.allowance >= allowance;
    }
}

void SolvedPositions::AddLost(const Key& key, int allowance) { Insert({key, allowance}); }

void SolvedPositions::Insert(const Slot& entry) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = Hash(entry.key) & mask;; slot = (slot + 1) & mask) {
        Slot& stored = slots[slot];
        if (stored.key == entry.key) {
            stored.allowance = std::max(stored.allowance, entry.allowance);
            return;
        }
        if (stored.key.columns[0] == 0) {
            // With 16 slots the ninth new key triggers growth. Known keys are updated above, so
            // they still take a larger allowance when the table can grow no further.
            if ((size + 1) * 2 > slots.size()) {
                if (slots.size() >= MaxCapacity) return;
                Grow();
                // Growing changes the mask and replaces the slots, so the probe has to start over.
                Insert(entry);
                return;
            }
            stored = entry;
            ++size;
            return;
        }
    }
}

void SolvedPositions::Clear() {
    if (slots.size() > initialCapacity) {
        // Swapping in a fresh vector releases the large allocation, which refilling it would keep.
        std::vector<Slot>(initialCapacity).swap(slots);
    } else {
        std::fill(slots.begin(), slots.end(), Slot{});
    }
    size = 0;
}

void SolvedPositions::Grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    // Insert counts the entries again. They fill about a quarter of the doubled table, so it
    // cannot grow again in here.
    size = 0;
    for (const Slot& entry : old) {
        if (entry.key.columns[0] != 0) Insert(entry);
    }
}

}  // namespace Src::Framework::GameBoard::Rules
