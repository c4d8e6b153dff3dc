#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::UI {

// In the menu, Escape or Back that no panel took (no cancel button on show) leaves the game, as the
// back key does at the top of any phone app.
class QuitOnBack final : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Src::Framework::UI
