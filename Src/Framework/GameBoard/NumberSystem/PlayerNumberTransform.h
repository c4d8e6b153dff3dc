#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/NumberSystem/TileLook.h"
#include "Framework/Main/UpdatableObject.h"

namespace Src::Framework::GameBoard::NumberSystem {

// The number the player is about to shoot, shown below the board.
class PlayerNumberTransform final : public Main::UpdatableObject {
public:
    static constexpr float GrowDuration = 0.2f;

    int Number = 0;
    // Optional: the tile's sprites and a look per digit (index = digit), so the number waiting to be
    // shot wears the same colours as the tiles it matches.
    Engine::Ref<Engine::Render::Sprite> BackgroundSprite;
    Engine::Ref<Engine::Render::Sprite> ForegroundSprite;
    std::vector<TileLook> DigitLooks;

    // Wired by the player tile's template.
    void SetLabel(Engine::Render::TextLabel& label);
    void SetText(const std::string& text);
    // After `delayTime` seconds the tile grows from its current scale to full size.
    void ScaleUp(float delayTime);

    // The player's tile does nothing per frame of its own.
    void UpdateLoop() override {}

private:
    Engine::Ref<Engine::Render::TextLabel> numberText;
};

}  // namespace Src::Framework::GameBoard::NumberSystem
