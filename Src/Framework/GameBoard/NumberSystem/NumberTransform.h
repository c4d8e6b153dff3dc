#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/NumberSystem/TileLook.h"
#include "Framework/Main/UpdatableObject.h"

namespace Src::Framework::GameBoard::NumberSystem {

// One number tile on the board. The aim preview and the matching recolour its sprites and label;
// SetOriginalColors puts the tile's own look back.
class NumberTransform final : public Main::UpdatableObject {
public:
    static constexpr float GrowDuration = 0.2f;

    int Number = 0;
    // The row the tile has been placed in, -1 before it is placed. A tile whose index in its column
    // differs from this has to slide; decided on rows, never on where the tile happens to be drawn.
    int Row = -1;
    // Parts of the tile, wired by its template.
    Engine::Ref<Engine::Render::TextLabel> NumberText;
    Engine::Ref<Engine::Render::Sprite> BackgroundSprite;
    Engine::Ref<Engine::Render::Sprite> ForegroundSprite;
    // The template's colours.
    Engine::Color OriginalBGColor;
    Engine::Color OriginalFGColor;
    Engine::Color OriginalTextColor;
    // Optional colours per digit (index = digit), so each number has a look of its own. When the
    // tile's number has an entry, setting its text makes those its original colours.
    std::vector<TileLook> DigitLooks;

    void SetText(const std::string& text);
    // After `delayTime` seconds the tile grows from its current scale to full size.
    void ScaleUp(float delayTime);
    void SetOriginalColors();

    // A tile does nothing per frame of its own.
    void UpdateLoop() override {}
};

}  // namespace Src::Framework::GameBoard::NumberSystem
