/*
 * Pops a panel's content in by scale and closes it again, for the panels that derive from it.
 * PopIn keeps its sequence in a handle, so a second call replaces the first. Close stops the
 * tweens before it resets the scale and hides the root.
 */
#include "Framework/UI/InformationPanel.h"

#include "Engine/Core/Vector3.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Src::Framework::UI {

void InformationPanel::OnBackToMenu() { Close(); }

void InformationPanel::CancelButton() { Close(); }

void InformationPanel::PopIn() {
    Engine::SceneObject* content = ViewHolder.Get();
    if (content == nullptr) return;
    sequence.Kill();
    sequence = GetWorld().Tweens().Sequence();
    sequence.Append(Engine::Tween::ScaleTo(*content, PopScale, PopSeconds));
    sequence.Append(Engine::Tween::ScaleTo(*content, 1.0f, SettleSeconds));
    if (Engine::SceneObject* root = PanelRoot.Get()) {
        // Made transparent first so that the fade has somewhere to start; it ends after 0.2 of the
        // pop-in's 0.8 seconds.
        Engine::Tween::SetTreeOpacity(*root, 0.0f);
        Engine::Tween::FadeTreeTo(*root, 1.0f, FadeInSeconds);
    }
}

void InformationPanel::Hide() {
    if (Engine::SceneObject* root = PanelRoot.Get()) root->SetActive(false);
}

void InformationPanel::Close() {
    // Stopped where they stand, so a pop-in cut short leaves no tween to grow the hidden content.
    GetWorld().Tweens().KillAll();
    OnClosing();
    // PopIn sets no starting scale of its own, so the next one grows from the value left here.
    if (Engine::SceneObject* content = ViewHolder.Get()) content->SetLocalScale(Engine::Vector3::One() * ClosedScale);
    Hide();
}

}  // namespace Src::Framework::UI
