#pragma once

#include <bitset>

#include "Engine/Input/Key.h"

namespace Engine::Input {

// The keys as seen in the current frame. A press is one frame's edge; a key held down long enough
// also repeats, which counts as a press for WasPressedOrRepeated only. A reader that acts on a press
// may consume it, so whoever reads after it in the same frame sees nothing.
class KeyboardState {
public:
    void Press(Key key) { pressed.set(Index(key)); }
    void Repeat(Key key) { repeated.set(Index(key)); }
    void Consume(Key key) {
        pressed.reset(Index(key));
        repeated.reset(Index(key));
    }

    bool WasPressed(Key key) const { return pressed.test(Index(key)); }
    bool WasPressedOrRepeated(Key key) const { return WasPressed(key) || repeated.test(Index(key)); }
    bool Any() const { return pressed.any() || repeated.any(); }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::bitset<KeyCount> pressed;
    std::bitset<KeyCount> repeated;
};

}  // namespace Engine::Input
