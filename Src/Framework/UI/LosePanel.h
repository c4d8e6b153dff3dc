#pragma once

#include <optional>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/TweenHandle.h"
#include "Framework/InputSystem/MoveController.h"

namespace Src::Framework::UI {

// Shown when a level is lost. After running out of moves, once per game scene and while a rewarded
// advertisement is ready, it offers five more moves for watching one; otherwise only Retry. Cancel
// leads to the menu; Retry and cancel may pass through an interstitial. The component sits outside the
// panel's root, so it listens while the panel is hidden.
class LosePanel final : public Engine::Component {
public:
    static constexpr int ReviveMoves = 5;
    static constexpr float PopPeakScale = 1.15f;
    static constexpr float PopGrowSeconds = 0.45f;
    static constexpr float PopSettleSeconds = 0.35f;
    // Where the content waits for its next pop-in after a revive.
    static constexpr float HiddenScale = 0.35f;
    // The panel fades in while it pops in.
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr const char* OutOfMovesText = "Out of moves";
    static constexpr const char* BoardFullText = "Board full";

    // Scene settings.
    Engine::Ref<InputSystem::MoveController> MoveController;
    Engine::Ref<Engine::SceneObject> LosePanelRoot;
    Engine::Ref<Engine::SceneObject> ViewHolder;
    Engine::Ref<Engine::Render::Button> RetryButtonAlone;
    Engine::Ref<Engine::Render::Button> RetryButtonWithAddMoves;
    Engine::Ref<Engine::Render::Button> AddMovesButton;
    Engine::Ref<Engine::Render::Button> CancelButton;
    Engine::Audio::ClipRef LoseSound;
    // Optional: says why the level was lost.
    Engine::Ref<Engine::Render::TextLabel> ReasonText;
    // Optional: where the cancel button sits in each layout, so both keep their buttons evenly apart.
    std::optional<Engine::Vector3> CancelPlaceAlone;
    std::optional<Engine::Vector3> CancelPlaceWithRevive;
    // Optional: the card behind the buttons and its height in each layout. Its top edge stays put, so
    // a card without the revive ends right below the buttons that are left.
    Engine::Ref<Engine::Render::Sprite> Card;
    std::optional<float> CardHeightAlone;
    std::optional<float> CardHeightWithRevive;

    void OnGameEnd(bool isWin);
    void OnRewardUser();
    void OnFailedRewardUser();
    // A rewarded advertisement that ended without its reward.
    void OnAdFinished();

    // The add-moves, Retry and cancel buttons.
    void AddFiveMoves();
    void Retry();
    void Cancel();

    bool IsReviveOffered() const;
    bool IsMoveReviveSelected() const { return isMoveReviveSelected; }
    bool IsWaitingForReward() const { return isWaitingForReward; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanOfferRevive() const;
    void ShowLayout(bool withRevive);
    void FitCard(bool withRevive);
    void PopIn();
    void BlockButtons();
    void GiveBack();
    Engine::Routine OfferReviveWhenReady();

    Engine::Tween::TweenHandle sequence;
    bool isMoveReviveSelected = false;
    bool isWaitingForReward = false;
    Engine::RoutineId reviveWatch = 0;
};

}  // namespace Src::Framework::UI
