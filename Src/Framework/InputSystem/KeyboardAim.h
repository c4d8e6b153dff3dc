#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Input/KeyboardState.h"

namespace Src::Framework::InputSystem {

// Aiming with the keys: Left and Right (or A and D) move a cursor over the columns, Space, Enter or Up
// shoots into the column under it. The cursor comes up in the middle column; a first Left or Right
// already steps from there, a first shot key only shows the cursor, so nothing is fired unseen. The
// cursor stays where it was between shots, until the pointer takes over.
class KeyboardAim final : public Engine::Component {
public:
    // The column aimed at; -1 while the keys are not aiming.
    int Column() const { return column; }

    // Reads this frame's keys and consumes those it acts on; true when they ask for a shot.
    bool ReadKeys(Engine::Input::KeyboardState& keys, int columnCount);
    // The pointer is aiming now.
    void Hide() { column = -1; }

private:
    int column = -1;
};

}  // namespace Src::Framework::InputSystem
