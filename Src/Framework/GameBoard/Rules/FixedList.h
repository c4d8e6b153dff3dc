#pragma once

#include <cstddef>
#include <type_traits>

namespace Src::Framework::GameBoard::Rules {

// A short list kept in place, so a turn's steps allocate nothing. The places past its size are left
// unset instead of cleared: a turn makes and drops several of these lists, and clearing a whole
// board's worth of cells each time took a third of the turn.
template <class Item, std::size_t Capacity>
class FixedList {
    static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>,
                  "the unset places are copied as they are and never destroyed");

public:
    FixedList() {}  // leaves every place unset

    void Add(Item item) { items[size++] = item; }
    void Clear() { size = 0; }
    std::size_t Size() const { return size; }
    bool Empty() const { return size == 0; }
    const Item& operator[](std::size_t index) const { return items[index]; }
    const Item* begin() const { return items; }
    const Item* end() const { return items + size; }

private:
    // A union leaves its member unset until the first Add writes to it.
    union {
        Item items[Capacity];
    };
    std::size_t size = 0;
};

}  // namespace Src::Framework::GameBoard::Rules
