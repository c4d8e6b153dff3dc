#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/Rules/HintSearch.h"
#include "Framework/InputSystem/HintFinder.h"
#include "Engine/Tween/TweenHandle.h"

namespace Src::Framework::UI {

// The pause of a running level: the top bar's pause button (or Escape, or Back) stops the game's time
// and shows Resume, Hint, Restart and Menu, with the sound and vibration switches below them. Hint asks
// the hint finder for a winning next shot: with a sure one the panel goes back to the game with its
// column lit; otherwise the panel's note says that a win needs luck, that none is left (and Restart
// becomes the main button), or that none was found in time. Restart leaves as the lose panel's Retry
// does and Menu as the win panel's cancel, interstitial included; the game stays paused until the next
// scene takes over. No pause once the rules have found the level won (through the bonus count-up, until
// the win is stored), once it has ended, or while a full-screen advertisement is up. A player who comes
// back to a game that was out of sight (a hidden browser tab) finds a running level paused the same way.
// The component sits outside the panel's root, so it listens while the panel is hidden.
class PausePanel final : public Engine::Component {
public:
    static constexpr float ShowSeconds = 0.2f;
    static constexpr float HideSeconds = 0.15f;
    // The content grows from here to full size as the panel fades in, and shrinks back as it fades out.
    static constexpr float HiddenScale = 0.9f;

    // Scene settings.
    Engine::Ref<Engine::SceneObject> PausePanelRoot;
    Engine::Ref<Engine::SceneObject> ViewHolder;
    Engine::Ref<Engine::Render::Button> PauseButton;
    Engine::Ref<Engine::Render::Button> ResumeButton;
    Engine::Ref<Engine::Render::Button> RestartButton;
    Engine::Ref<Engine::Render::Button> MenuButton;
    // The sound and vibration switches; they act on their own and are only held back with the rest.
    Engine::Ref<Engine::Render::Button> SoundButton;
    Engine::Ref<Engine::Render::Button> VibrationButton;
    // Optional: without them the panel has no hint.
    Engine::Ref<Engine::Render::Button> HintButton;
    Engine::Ref<Engine::Render::TextLabel> HintText;
    Engine::Ref<InputSystem::HintFinder> HintFinder;
    // Shown around Restart while it is offered; hidden when created.
    Engine::Ref<Engine::SceneObject> RestartOffer;

    static constexpr const char* SearchingText = "Looking for a winning shot...";
    static constexpr const char* LuckText = "No sure win; the lit column needs luck.";
    static constexpr const char* NoWinText = "No win is left from here. Restart?";
    static constexpr const char* NotFoundText = "No winning shot found in time.";
    static constexpr const char* NotNowText = "Ask again once the next number is up.";

    // The pause button, and the panel's three buttons.
    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void Hint();

    bool IsPaused() const { return isPaused; }
    bool CanPause() const;

    void OnGameStart();
    void OnGameEnd(bool isWin);
    void OnLevelWon();
    void OnAdStart();
    void OnAdFinished();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPanelButtons(bool interactable);
    void RefreshPauseButton();
    void Fade(bool in);
    bool Leave();
    void ShowHint(const GameBoard::Rules::Hint& hint);
    void SetHintText(const char* text);
    void OfferRestart(bool offered);

    bool isPaused = false;
    bool isLevelOver = false;
    bool isAdShowing = false;
    bool isLeaving = false;
    Engine::Tween::TweenHandle fade;
};

}  // namespace Src::Framework::UI
