#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/TweenHandle.h"
#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"

namespace Src::Framework::UI {

// Shown when a level is won: the progress moves on by one level as soon as the win is decided (before
// the moves left are counted up into points, so closing the game meanwhile keeps the win) and is
// committed to storage before anything is shown, then the panel pops in with the score and three stars. Next leads to the next level (or the menu after the
// last one), cancel to the menu, either of them perhaps through an interstitial. The component sits
// outside the panel's root, so it listens while the panel is hidden.
class WinPanel final : public Engine::Component {
public:
    static constexpr float PopPeakScale = 1.15f;
    static constexpr float PopGrowSeconds = 0.45f;
    static constexpr float PopSettleSeconds = 0.35f;
    static constexpr float StarSeconds = 0.25f;
    // The panel fades in while it pops in.
    static constexpr float FadeInSeconds = 0.2f;
    // The longest the panel waits for the stored win to be committed (a browser's IndexedDB).
    static constexpr float MaxCommitWaitSeconds = 3.0f;

    // Scene settings. The stars start inactive at a small scale; the particles and their camera
    // inactive. A missing particle camera means the scene's own camera draws them.
    Engine::Ref<Engine::SceneObject> WinPanelRoot;
    Engine::Ref<Engine::SceneObject> ViewHolder;
    Engine::Ref<Engine::SceneObject> Star1;
    Engine::Ref<Engine::SceneObject> Star2;
    Engine::Ref<Engine::SceneObject> Star3;
    Engine::Ref<Engine::Render::Button> NextButton;
    Engine::Ref<Engine::Render::Button> CancelButton;
    Engine::Ref<Engine::SceneObject> WinnerParticles;
    Engine::Ref<Engine::SceneObject> WinnerParticlesCamera;
    Engine::Ref<Engine::Render::TextLabel> PointsText;
    Engine::Ref<GameBoard::ScoreSystem::ScoreManager> ScoreManager;
    Engine::Audio::ClipRef WinSound;

    void OnLevelWon();
    void OnGameEnd(bool isWin);
    // The Next and cancel buttons.
    void Next();
    void Cancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static int StoreWin();
    Engine::Routine ShowWhenCommitted();
    void Show();
    static void StoreBestScore(int score);
    void PopIn();
    void ShowStars();
    void BlockButtons();
    void KeepWin();

    Engine::Tween::TweenHandle sequence;
    bool winKept = false;
};

}  // namespace Src::Framework::UI
