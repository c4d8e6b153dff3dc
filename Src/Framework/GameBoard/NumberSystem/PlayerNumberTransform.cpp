/*
 * Shows the number waiting to be shot, colouring its parts directly without storing originals to
 * restore. Number has to be set before SetText, which picks the look by it.
 */
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::GameBoard::NumberSystem {

void PlayerNumberTransform::SetLabel(Engine::Render::TextLabel& label) { numberText = label; }

void PlayerNumberTransform::SetText(const std::string& text) {
    if (numberText) numberText->SetText(text);
    // Without a look for this number only the label's text changes; the colours stay.
    if (Number < 0 || Number >= static_cast<int>(DigitLooks.size())) return;
    const TileLook& look = DigitLooks[static_cast<std::size_t>(Number)];
    if (BackgroundSprite) BackgroundSprite->SetColor(look.Background);
    if (ForegroundSprite) ForegroundSprite->SetColor(look.Foreground);
    if (numberText) numberText->SetColor(look.Text);
}

void PlayerNumberTransform::ScaleUp(float delayTime) {
    Engine::Tween::ScaleTo(Object(), Engine::Vector3::One(), GrowDuration).SetDelay(delayTime);
}

}  // namespace Src::Framework::GameBoard::NumberSystem
