#include "Framework/InputSystem/KeyboardAim.h"

#include <algorithm>

namespace Src::Framework::InputSystem {

using Engine::Input::Key;

namespace {

// Reads a key and takes it out of the frame, so no other reader acts on it too.
bool Take(Engine::Input::KeyboardState& keys, Key key, bool withRepeats) {
    const bool hit = withRepeats ? keys.WasPressedOrRepeated(key) : keys.WasPressed(key);
    if (hit) keys.Consume(key);
    return hit;
}

}  // namespace

bool KeyboardAim::ReadKeys(Engine::Input::KeyboardState& keys, int columnCount) {
    if (columnCount <= 0) return false;
    // Each is read once, so two keys for the same step in one frame move the cursor once.
    const bool left = Take(keys, Key::Left, true) | Take(keys, Key::A, true);
    const bool right = Take(keys, Key::Right, true) | Take(keys, Key::D, true);
    const bool shoot = Take(keys, Key::Space, false) | Take(keys, Key::Enter, false) | Take(keys, Key::Up, false);
    if (!left && !right && !shoot) return false;
    if (column < 0) {
        // The cursor comes up in the middle; a step key steps from there at once, a shot key waits
        // for a second press, so nothing is fired unseen.
        column = columnCount / 2;
        if (left == right) return false;
        column += left ? -1 : 1;
        column = std::clamp(column, 0, columnCount - 1);
        return false;
    }
    if (left != right) column += left ? -1 : 1;
    column = std::clamp(column, 0, columnCount - 1);
    return shoot;
}

}  // namespace Src::Framework::InputSystem
