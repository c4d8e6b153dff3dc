#include "Framework/InputSystem/KeyboardAim.h"

#include <algorithm>
#include <initializer_list>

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
    // Every key is taken, even when another for the same step was already pressed this frame, so
    // two keys for one step move the cursor once and neither is left over for the next frame.
    const auto any = [](std::initializer_list<bool> taken) {
        return std::find(taken.begin(), taken.end(), true) != taken.end();
    };
    const bool left = any({Take(keys, Key::Left, true), Take(keys, Key::A, true)});
    const bool right = any({Take(keys, Key::Right, true), Take(keys, Key::D, true)});
    const bool shoot = any({Take(keys, Key::Space, false), Take(keys, Key::Enter, false), Take(keys, Key::Up, false)});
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
