#pragma once

#include <cstddef>

namespace Engine::Input {

// The keys the engine reports, whatever the platform calls them. Back is the phone's back key.
enum class Key : unsigned char { Left, Right, Up, Down, A, D, Space, Enter, Escape, Back, PageUp, PageDown };

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::PageDown) + 1;

}  // namespace Engine::Input
