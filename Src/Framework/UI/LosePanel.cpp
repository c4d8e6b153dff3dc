#include "Framework/UI/LosePanel.h"

#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AdsSystem/AdPacing.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/ButtonState.h"
#include "Framework/UI/PanelExit.h"

namespace Src::Framework::UI {

using AdsSystem::AdPacing;
using AdsSystem::AdsWrapper;
using Main::BusSystem;

void LosePanel::OnEnable() {
    BusSystem::GameEndEvent.Add(this, &LosePanel::OnGameEnd);
    BusSystem::RewardUserEvent.Add(this, &LosePanel::OnRewardUser);
    BusSystem::FailedRewardUserEvent.Add(this, &LosePanel::OnFailedRewardUser);
    BusSystem::AdFinishedEvent.Add(this, &LosePanel::OnAdFinished);
}

void LosePanel::OnDisable() {
    BusSystem::GameEndEvent.Remove(this, &LosePanel::OnGameEnd);
    BusSystem::RewardUserEvent.Remove(this, &LosePanel::OnRewardUser);
    BusSystem::FailedRewardUserEvent.Remove(this, &LosePanel::OnFailedRewardUser);
    BusSystem::AdFinishedEvent.Remove(this, &LosePanel::OnAdFinished);
}

void LosePanel::OnGameEnd(bool isWin) {
    if (isWin) return;
    AudioSystem::AudioManager::Instance().PlayClip(LoseSound);
    if (LosePanelRoot) LosePanelRoot->SetActive(true);
    if (ReasonText) ReasonText->SetText(BusSystem::IsLostByOutOfMove ? OutOfMovesText : BoardFullText);
    ShowLayout(CanOfferRevive());
    SetInteractable(CancelButton, true);
    PopIn();
}

bool LosePanel::CanOfferRevive() const {
    // In this order: the advertisement is asked only when the loss itself allows a revive.
    return BusSystem::IsLostByOutOfMove && !isMoveReviveSelected && AdsWrapper::Instance().IsRewardedAdReady();
}

bool LosePanel::IsReviveOffered() const { return AddMovesButton && AddMovesButton->Object().ActiveSelf(); }

void LosePanel::ShowLayout(bool withRevive) {
    SetShown(RetryButtonAlone, !withRevive);
    SetShown(RetryButtonWithAddMoves, withRevive);
    SetShown(AddMovesButton, withRevive);
    if (withRevive) {
        SetInteractable(RetryButtonWithAddMoves, true);
        SetInteractable(AddMovesButton, true);
    } else {
        SetInteractable(RetryButtonAlone, true);
    }
    const std::optional<Engine::Vector3>& place = withRevive ? CancelPlaceWithRevive : CancelPlaceAlone;
    if (place && CancelButton) CancelButton->Object().SetLocalPosition(*place);
    FitCard(withRevive);
}

void LosePanel::FitCard(bool withRevive) {
    Engine::Render::Sprite* card = Card.Get();
    const std::optional<float>& height = withRevive ? CardHeightWithRevive : CardHeightAlone;
    if (card == nullptr || !height || !CardHeightWithRevive) return;
    card->SetSize(card->Width(), *height);
    const Engine::Vector3 place = card->Object().LocalPosition();
    card->Object().SetLocalPosition({place.x, (*CardHeightWithRevive - *height) * 0.5f, place.z});
}

void LosePanel::PopIn() {
    sequence.Kill();
    sequence = GetWorld().Tweens().Sequence();
    if (Engine::SceneObject* holder = ViewHolder.Get()) {
        sequence.Append(Engine::Tween::ScaleTo(*holder, PopPeakScale, PopGrowSeconds));
        sequence.Append(Engine::Tween::ScaleTo(*holder, 1.0f, PopSettleSeconds));
    }
    if (Engine::SceneObject* root = LosePanelRoot.Get()) {
        Engine::Tween::SetTreeOpacity(*root, 0.0f);
        Engine::Tween::FadeTreeTo(*root, 1.0f, FadeInSeconds);
    }
}

void LosePanel::AddFiveMoves() {
    SetInteractable(RetryButtonWithAddMoves, false);
    SetInteractable(AddMovesButton, false);
    SetInteractable(CancelButton, false);
    GetWorld().Tweens().KillAll();
    StopRoutine(reviveWatch);
    isWaitingForReward = true;
    AdsWrapper& ads = AdsWrapper::Instance();
    ads.DestroyBannerAd();
    // The outcome comes back on the bus: a reward, no advertisement at all, or an advertisement that
    // ended without its reward.
    ads.ShowRewardedAd();
}

void LosePanel::OnRewardUser() {
    isWaitingForReward = false;
    StopRoutine(reviveWatch);
    AdsWrapper::Instance().LoadBannerAd();
    if (MoveController) {
        MoveController->Moves += ReviveMoves;
        MoveController->SetText();
    }
    if (LosePanelRoot) LosePanelRoot->SetActive(false);
    if (ViewHolder) ViewHolder->SetLocalScale(Engine::Vector3::One() * HiddenScale);
    isMoveReviveSelected = true;
    BusSystem::RewardedVideoShownTime = 0.0f;
    // The board stays as it was; play goes on with a fresh number.
    BusSystem::CallGameStartEvent();
    BusSystem::CallCreatePlayerNumberEvent();
}

void LosePanel::OnFailedRewardUser() {
    isWaitingForReward = false;
    Retry();
}

void LosePanel::OnAdFinished() {
    // A reward comes before its advertisement closes, so still waiting here means none was earned.
    if (!isWaitingForReward) return;
    isWaitingForReward = false;
    GiveBack();
}

void LosePanel::GiveBack() {
    AdsWrapper::Instance().LoadBannerAd();
    // The pop-in may have been stopped half-way by the press.
    if (ViewHolder) ViewHolder->SetLocalScale(Engine::Vector3::One());
    if (LosePanelRoot) Engine::Tween::SetTreeOpacity(*LosePanelRoot, 1.0f);
    ShowLayout(CanOfferRevive());
    SetInteractable(CancelButton, true);
    // The advertisement just seen is spent and the next one is still loading: offer the revive again
    // as soon as it is ready.
    if (!IsReviveOffered()) reviveWatch = StartRoutine(OfferReviveWhenReady());
}

Engine::Routine LosePanel::OfferReviveWhenReady() {
    co_await Engine::WaitUntil([this] { return CanOfferRevive(); });
    if (LosePanelRoot && LosePanelRoot->ActiveSelf()) ShowLayout(true);
}

void LosePanel::BlockButtons() {
    SetInteractable(RetryButtonAlone, false);
    SetInteractable(RetryButtonWithAddMoves, false);
    SetInteractable(AddMovesButton, false);
    SetInteractable(CancelButton, false);
    GetWorld().Tweens().KillAll();
    StopRoutine(reviveWatch);
}

void LosePanel::Retry() {
    BlockButtons();
    // The progress was not changed, so the same level starts again from its stored layout.
    PanelExit::Leave(GetWorld(), true, AdPacing::GameSceneName);
}

void LosePanel::Cancel() {
    if (!PanelExit::HasMenu(GetWorld())) return;
    BlockButtons();
    PanelExit::Leave(GetWorld(), false, AdPacing::MenuSceneName);
}

}  // namespace Src::Framework::UI
