/*
 * Dresses a board tile: writes its label, takes its colours from the look for its number, and
 * tweens it to full size. SetText goes by Number, not by the text, so Number has to be set first.
 */
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::GameBoard::NumberSystem {

void NumberTransform::SetText(const std::string& text) {
    if (NumberText) NumberText->SetText(text);
    // With five looks, a 7 has no entry and keeps the colours it had.
    if (Number >= 0 && Number < static_cast<int>(DigitLooks.size())) {
        const TileLook& look = DigitLooks[static_cast<std::size_t>(Number)];
        OriginalBGColor = look.Background;
        OriginalFGColor = look.Foreground;
        OriginalTextColor = look.Text;
        SetOriginalColors();
    }
}

void NumberTransform::ScaleUp(float delayTime) {
    Engine::Tween::ScaleTo(Object(), Engine::Vector3::One(), GrowDuration).SetDelay(delayTime);
}

void NumberTransform::SetOriginalColors() {
    if (BackgroundSprite) BackgroundSprite->SetColor(OriginalBGColor);
    if (ForegroundSprite) ForegroundSprite->SetColor(OriginalFGColor);
    if (NumberText) NumberText->SetColor(OriginalTextColor);
}

}  // namespace Src::Framework::GameBoard::NumberSystem
