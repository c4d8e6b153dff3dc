#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/TextLabel.h"

namespace Src::Framework::Main {

// The label in the game scene that tells the player which level this is.
class LevelManager final : public Engine::Component {
public:
    // Scene settings: the two-line label, and a label for the number alone, for a header that
    // captions it itself. Either may be left empty.
    Engine::Ref<Engine::Render::TextLabel> LevelCountText;
    Engine::Ref<Engine::Render::TextLabel> LevelNumberText;
    // The number to show, one more than the stored level number; the board builder sets it, then calls
    // SetText.
    int LevelCount = 0;

    void SetText();
};

}  // namespace Src::Framework::Main
