#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/TweenHandle.h"

namespace Src::Framework::UI {

// What the menu's small panels share: whoever shows one activates its root and then raises the
// panel's event, on which its content pops in by scale; either close button scales the content back
// to its starting size and hides the root. The component sits on the root, so it listens only while
// the panel is up.
class InformationPanel : public Engine::Component {
public:
    static constexpr float PopScale = 1.15f;
    static constexpr float PopSeconds = 0.45f;
    static constexpr float SettleSeconds = 0.35f;
    // Where the content waits, hidden, for the next pop-in.
    static constexpr float ClosedScale = 0.35f;
    // The panel fades in while it pops in.
    static constexpr float FadeInSeconds = 0.2f;

    // Scene settings: the panel's root and its content.
    Engine::Ref<Engine::SceneObject> PanelRoot;
    Engine::Ref<Engine::SceneObject> ViewHolder;

    // The two close buttons do the same; the player is already in the menu the panel covers.
    void OnBackToMenu();
    void CancelButton();

    bool IsPopInRunning() const { return sequence.IsActive(); }

protected:
    void PopIn();
    // Runs in the middle of a close, after the tweens have stopped and before the content shrinks.
    virtual void OnClosing() {}
    void Hide();

private:
    void Close();

    Engine::Tween::TweenHandle sequence;
};

}  // namespace Src::Framework::UI
