/*
 * Shows the points of a clear, and the chain step if there is one, on a popup from a fixed pool
 * that rises and fades. Show picks and fills the popup, ClearOfOthers moves its start away from
 * those still up, and Animate restarts its tweens.
 */
#include "Framework/UI/ScorePopups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Render/Renderer.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::UI {

namespace {

void SetText(const Engine::Ref<Engine::Render::TextLabel>& label, const std::string& text) {
    if (auto* target = label.Get()) target->SetText(text);
}

}  // namespace

void ScorePopups::Show(Engine::Vector3 at, int points, int step) {
    if (Popups.empty()) return;
    // The pool is used in turn: with three popups the fourth call takes the first again, even if
    // it is still rising.
    const Popup& popup = Popups[next % Popups.size()];
    next = (next + 1) % Popups.size();
    if (!popup.Root) return;
    SetText(popup.Amount, AmountText(points));
    SetText(popup.AmountShadow, AmountText(points));
    const bool isChain = step >= FirstChainStep;
    SetText(popup.Chain, isChain ? ChainText(step) : "");
    SetText(popup.ChainShadow, isChain ? ChainText(step) : "");
    if (auto* chain = popup.Chain.Get()) chain->Object().SetActive(isChain);
    Animate(popup, ClearOfOthers(popup, {std::clamp(at.x, -MaxOffsetX, MaxOffsetX), at.y, at.z}));
}

Engine::Vector3 ScorePopups::ClearOfOthers(const Popup& chosen, Engine::Vector3 at) const {
    // A chain step often clears next to the step before: its popup starts below the one still up.
    for (const Popup& other : Popups) {
        const Engine::SceneObject* root = other.Root.Get();
        if (root == nullptr || root == chosen.Root.Get() || !root->ActiveSelf()) continue;
        const Engine::Vector3 place = root->Position();
        // Both distances must be too small. The new start then lies exactly CrowdedHeight below
        // the other popup, which the strict comparison no longer counts as crowded.
        if (std::abs(place.x - at.x) < CrowdedWidth && std::abs(place.y - at.y) < CrowdedHeight) {
            at.y = place.y - CrowdedHeight;
        }
    }
    return at;
}

void ScorePopups::Animate(const Popup& popup, Engine::Vector3 at) {
    Engine::SceneObject& root = *popup.Root;
    root.SetPosition(at);
    root.SetActive(true);
    // A popup taken over in mid-flight starts afresh from the new clear.
    Engine::Tween::KillTweensOf(root);
    // The fade is stopped on each renderer as well, or an old one could go on dimming the reused
    // popup.
    for (Engine::Render::Renderer* part : root.GetComponentsInChildren<Engine::Render::Renderer>()) {
        Engine::Tween::KillTweensOf(*part);
    }
    Engine::Tween::SetTreeOpacity(root, 1.0f);
    // The fade waits HoldSeconds and takes the rest of the rise, so both end together at
    // RiseSeconds.
    Engine::Tween::FadeTreeTo(root, 0.0f, RiseSeconds - HoldSeconds).SetDelay(HoldSeconds);
    Engine::Tween::MoveTo(root, at + Engine::Vector3{0.0f, RiseUnits, 0.0f}, RiseSeconds)
        .OnComplete([handle = popup.Root] {
            if (Engine::SceneObject* object = handle.Get()) object->SetActive(false);
        });
}

}  // namespace Src::Framework::UI
