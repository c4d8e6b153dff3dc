#include "Framework/UI/ScorePopups.h"

#include <algorithm>

#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::UI {

void ScorePopups::Show(Engine::Vector3 at, int points, int step) {
    if (Popups.empty()) return;
    const Popup& popup = Popups[next % Popups.size()];
    next = (next + 1) % Popups.size();
    if (!popup.Root) return;
    if (auto* amount = popup.Amount.Get()) amount->SetText(AmountText(points));
    if (auto* chain = popup.Chain.Get()) {
        chain->SetText(step >= FirstChainStep ? ChainText(step) : "");
        chain->Object().SetActive(step >= FirstChainStep);
    }
    Animate(popup, {std::clamp(at.x, -MaxOffsetX, MaxOffsetX), at.y, at.z});
}

void ScorePopups::Animate(const Popup& popup, Engine::Vector3 at) {
    Engine::SceneObject& root = *popup.Root;
    // A popup taken over in mid-flight starts afresh from the new clear.
    Engine::Tween::KillTweensOf(root);
    Engine::Render::TextLabel* labels[] = {popup.Amount.Get(), popup.Chain.Get()};
    for (Engine::Render::TextLabel* label : labels) {
        if (label == nullptr) continue;
        Engine::Tween::KillTweensOf(*label);
        label->SetColor(label->GetColor().WithAlpha(1.0f));
        Engine::Tween::FadeTo(*label, 0.0f, RiseSeconds - HoldSeconds).SetDelay(HoldSeconds);
    }
    root.SetPosition(at);
    root.SetActive(true);
    Engine::Tween::MoveTo(root, at + Engine::Vector3{0.0f, RiseUnits, 0.0f}, RiseSeconds)
        .OnComplete([handle = popup.Root] {
            if (Engine::SceneObject* object = handle.Get()) object->SetActive(false);
        });
}

}  // namespace Src::Framework::UI
