#pragma once

#include <array>
#include <cstddef>

namespace Src::Framework::GameBoard::Rules {

// A short list kept in place, so a turn's steps allocate nothing.
template <class Item, std::size_t Capacity>
class FixedList {
public:
    void Add(Item item) { items[size++] = item; }
    void Clear() { size = 0; }
    std::size_t Size() const { return size; }
    bool Empty() const { return size == 0; }
    const Item& operator[](std::size_t index) const { return items[index]; }
    const Item* begin() const { return items.data(); }
    const Item* end() const { return items.data() + size; }

private:
    std::array<Item, Capacity> items{};
    std::size_t size = 0;
};

}  // namespace Src::Framework::GameBoard::Rules
