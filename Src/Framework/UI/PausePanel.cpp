#include "Framework/UI/PausePanel.h"

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AdsSystem/AdPacing.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/ButtonState.h"
#include "Framework/UI/PanelExit.h"

namespace Src::Framework::UI {

using AdsSystem::AdPacing;
using Main::BusSystem;

void PausePanel::OnEnable() {
    BusSystem::GameStartEvent.Add(this, &PausePanel::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &PausePanel::OnGameEnd);
    BusSystem::LevelWonEvent.Add(this, &PausePanel::OnLevelWon);
    BusSystem::AdStartEvent.Add(this, &PausePanel::OnAdStart);
    BusSystem::AdFinishedEvent.Add(this, &PausePanel::OnAdFinished);
}

void PausePanel::OnDisable() {
    BusSystem::GameStartEvent.Remove(this, &PausePanel::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &PausePanel::OnGameEnd);
    BusSystem::LevelWonEvent.Remove(this, &PausePanel::OnLevelWon);
    BusSystem::AdStartEvent.Remove(this, &PausePanel::OnAdStart);
    BusSystem::AdFinishedEvent.Remove(this, &PausePanel::OnAdFinished);
}

void PausePanel::Start() { RefreshPauseButton(); }

void PausePanel::Update() {
    if (GetWorld().ReturnedFromBackground()) Pause();
}

// A revive starts the level again after its end.
void PausePanel::OnGameStart() {
    isLevelOver = false;
    RefreshPauseButton();
}

void PausePanel::OnGameEnd(bool) {
    isLevelOver = true;
    RefreshPauseButton();
}

// The win panel stores the win when the bonus count-up ends; a Restart or Menu in between would
// leave without it, so the level counts as over from here.
void PausePanel::OnLevelWon() {
    isLevelOver = true;
    RefreshPauseButton();
}

void PausePanel::OnAdStart() {
    isAdShowing = true;
    RefreshPauseButton();
}

void PausePanel::OnAdFinished() {
    isAdShowing = false;
    RefreshPauseButton();
}

bool PausePanel::CanPause() const {
    return !isPaused && !isLevelOver && !isAdShowing && !isLeaving && !GetWorld().IsSceneLoadPending();
}

void PausePanel::RefreshPauseButton() {
    // A pause button that cannot pause would also catch Escape meant for nothing.
    SetInteractable(PauseButton, CanPause());
}

void PausePanel::Pause() {
    if (!CanPause()) return;
    isPaused = true;
    SetHintText("");
    OfferRestart(false);
    GetWorld().SetGamePaused(true);
    if (PausePanelRoot) PausePanelRoot->SetActive(true);
    SetPanelButtons(true);
    RefreshPauseButton();
    Fade(true);
}

void PausePanel::Resume() {
    if (!isPaused || isLeaving) return;
    isPaused = false;
    GetWorld().SetGamePaused(false);
    SetPanelButtons(false);
    Fade(false);
    RefreshPauseButton();
}

void PausePanel::Restart() {
    // The same way out as the lose panel's Retry: the stored progress is unchanged, so the level
    // starts again from its layout.
    if (Leave()) PanelExit::Leave(GetWorld(), true, AdPacing::GameSceneName);
}

void PausePanel::Menu() {
    if (!PanelExit::HasMenu(GetWorld())) return;
    if (Leave()) PanelExit::Leave(GetWorld(), false, AdPacing::MenuSceneName);
}

void PausePanel::Hint() {
    if (!isPaused || isLeaving || !HintFinder) return;
    if (HintFinder->IsSearching()) return;
    const bool asked = HintFinder->Ask([panel = Engine::Ref<PausePanel>(this)](const GameBoard::Rules::Hint& hint) {
        if (PausePanel* self = panel.Get()) self->ShowHint(hint);
    });
    SetHintText(asked ? SearchingText : NotNowText);
    if (asked) SetInteractable(HintButton, false);
}

void PausePanel::ShowHint(const GameBoard::Rules::Hint& hint) {
    if (!isPaused || isLeaving) return;
    SetInteractable(HintButton, true);
    using GameBoard::Rules::HintVerdict;
    switch (hint.verdict) {
        case HintVerdict::Win:
            // Straight back to the game, where the column is lit.
            SetHintText("");
            Resume();
            break;
        case HintVerdict::WinWithLuck:
            SetHintText(LuckText);
            break;
        case HintVerdict::NoWin:
            SetHintText(NoWinText);
            OfferRestart(true);
            break;
        case HintVerdict::NotFound:
            SetHintText(NotFoundText);
            break;
    }
}

void PausePanel::SetHintText(const char* text) {
    if (HintText) HintText->SetText(text);
}

// With no win left, Enter restarts rather than resumes.
void PausePanel::OfferRestart(bool offered) {
    if (ResumeButton) ResumeButton->IsMain = !offered;
    if (RestartButton) RestartButton->IsMain = offered;
    if (RestartOffer) RestartOffer->SetActive(offered);
}

bool PausePanel::Leave() {
    if (!isPaused || isLeaving) return false;
    // The game stays paused: nothing of the level may move on under an interstitial, and the scene
    // that follows starts unpaused.
    isLeaving = true;
    SetPanelButtons(false);
    RefreshPauseButton();
    GetWorld().Tweens().KillAll();
    return true;
}

void PausePanel::SetPanelButtons(bool interactable) {
    SetInteractable(ResumeButton, interactable);
    SetInteractable(RestartButton, interactable);
    SetInteractable(MenuButton, interactable);
    SetInteractable(SoundButton, interactable);
    SetInteractable(VibrationButton, interactable);
    SetInteractable(HintButton, interactable && !(HintFinder && HintFinder->IsSearching()));
}

void PausePanel::Fade(bool in) {
    Engine::SceneObject* root = PausePanelRoot.Get();
    if (root == nullptr) return;
    fade.Kill();
    const float seconds = in ? ShowSeconds : HideSeconds;
    if (in) Engine::Tween::SetTreeOpacity(*root, 0.0f);
    // By opacity, so each part keeps the alpha of its own colour.
    fade = Engine::Tween::FadeTreeTo(*root, in ? 1.0f : 0.0f, seconds).SetRunWhilePaused();
    if (Engine::SceneObject* content = ViewHolder.Get()) {
        if (in) content->SetLocalScale(Engine::Vector3::One() * HiddenScale);
        fade.Join(Engine::Tween::ScaleTo(*content, in ? 1.0f : HiddenScale, seconds));
    }
    if (!in) {
        fade.OnComplete([panel = Engine::Ref<PausePanel>(this)] {
            PausePanel* self = panel.Get();
            if (self != nullptr && !self->isPaused && self->PausePanelRoot) self->PausePanelRoot->SetActive(false);
        });
    }
}

}  // namespace Src::Framework::UI
