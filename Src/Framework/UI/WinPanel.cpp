#include "Framework/UI/WinPanel.h"

#include <exception>
#include <optional>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/CommitWatch.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AdsSystem/AdPacing.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/LoaderSystem/BestScores.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Counter.h"
#include "Framework/UI/PanelExit.h"

namespace Src::Framework::UI {

using AdsSystem::AdPacing;
using LoaderSystem::LevelFiles;
using Main::BusSystem;

namespace {

void Activate(const Engine::Ref<Engine::SceneObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void WinPanel::OnEnable() {
    BusSystem::LevelWonEvent.Add(this, &WinPanel::OnLevelWon);
    BusSystem::GameEndEvent.Add(this, &WinPanel::OnGameEnd);
}

void WinPanel::OnDisable() {
    BusSystem::LevelWonEvent.Remove(this, &WinPanel::OnLevelWon);
    BusSystem::GameEndEvent.Remove(this, &WinPanel::OnGameEnd);
}

// The count-up of the moves left follows the win: a window or tab closed during it must not take the
// win with it. The best score waits for the count-up's points.
void WinPanel::OnLevelWon() { KeepWin(); }

void WinPanel::OnGameEnd(bool isWin) {
    if (!isWin) return;
    // Stored first, so leaving the app while the panel is still animating keeps the win.
    KeepWin();
    StoreBestScore(ScoreManager ? ScoreManager->Score() : 0);
    if (Engine::Storage::CommitWatch::AllCommitted()) {
        Show();
    } else {
        StartRoutine(ShowWhenCommitted());
    }
}

// In a browser the stored win reaches IndexedDB a few milliseconds later: the panel waits for it, so
// a page closed as soon as the panel shows keeps the win. A commit that never ends must not keep the
// player from going on, so the wait has an end.
Engine::Routine WinPanel::ShowWhenCommitted() {
    float waited = 0.0f;
    while (!Engine::Storage::CommitWatch::AllCommitted() && waited < MaxCommitWaitSeconds) {
        co_await Engine::NextFrame();
        waited += GetWorld().GetClock().RealDeltaTime();
    }
    if (!Engine::Storage::CommitWatch::AllCommitted()) {
        Engine::Log::Warning("The won level is not confirmed as stored yet; the win panel shows anyway");
    }
    Show();
}

void WinPanel::Show() {
    AudioSystem::AudioManager::Instance().PlayClip(WinSound);
    const int score = ScoreManager ? ScoreManager->Score() : 0;
    if (PointsText) PointsText->SetText("Points: " + std::to_string(score));
    Activate(WinPanelRoot);
    if (NextButton) NextButton->Object().SetActive(true);
    PopIn();
}

// Once a play: the progress moves on by one level however many times the win is told.
void WinPanel::KeepWin() {
    if (winKept) return;
    winKept = true;
    BusSystem::lastWonLevel = StoreWin();
}

int WinPanel::StoreWin() {
    int lastLevelNo = 0;
    try {
        lastLevelNo = LevelFiles::ReadProgress().lastLevelNo;
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
    }
    const std::optional<int> replay = LoaderSystem::LevelChoice::ReplayPosition();
    if (replay && *replay < lastLevelNo) {
        // A level won before, played again: the progress stays where it is.
        return LoaderSystem::LevelChoice::AfterWin(*replay, lastLevelNo);
    }
    LoaderSystem::LevelChoice::Clear();
    const int next = Main::Counter::Next(lastLevelNo);
    try {
        LevelFiles::WriteProgress({next, 0});
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
    }
    return next;
}

void WinPanel::StoreBestScore(int score) {
    try {
        LoaderSystem::BestScores::Record(BusSystem::currentLevelNum, score);
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
    }
}

void WinPanel::PopIn() {
    sequence.Kill();
    sequence = GetWorld().Tweens().Sequence();
    if (Engine::SceneObject* holder = ViewHolder.Get()) {
        sequence.Append(Engine::Tween::ScaleTo(*holder, PopPeakScale, PopGrowSeconds));
        sequence.Append(Engine::Tween::ScaleTo(*holder, 1.0f, PopSettleSeconds));
    }
    if (Engine::SceneObject* root = WinPanelRoot.Get()) {
        Engine::Tween::SetTreeOpacity(*root, 0.0f);
        Engine::Tween::FadeTreeTo(*root, 1.0f, FadeInSeconds);
    }
    sequence.OnComplete([self = Engine::Ref<WinPanel>(this)] {
        if (WinPanel* panel = self.Get()) panel->ShowStars();
    });
}

void WinPanel::ShowStars() {
    Activate(WinnerParticles);
    Activate(WinnerParticlesCamera);
    // All three start now; the delays make each star appear just as its own growth begins.
    Engine::SceneObject* first = Star1.Get();
    Engine::SceneObject* second = Star2.Get();
    Engine::SceneObject* third = Star3.Get();
    if (first != nullptr) {
        first->SetActive(true);
        Engine::Tween::ScaleTo(*first, 1.0f, StarSeconds).OnComplete([star = Star2] { Activate(star); });
    }
    if (second != nullptr) {
        Engine::Tween::ScaleTo(*second, 1.0f, StarSeconds).SetDelay(StarSeconds).OnComplete([star = Star3] {
            Activate(star);
        });
    }
    if (third != nullptr) Engine::Tween::ScaleTo(*third, 1.0f, StarSeconds).SetDelay(2.0f * StarSeconds);
}

void WinPanel::BlockButtons() {
    // A second tap must not start a second scene load or advertisement.
    if (NextButton) NextButton->Interactable = false;
    if (CancelButton) CancelButton->Interactable = false;
    GetWorld().Tweens().KillAll();
}

void WinPanel::Next() {
    BlockButtons();
    const bool levelsLeft = BusSystem::lastWonLevel < BusSystem::totalLevelCount;
    PanelExit::Leave(GetWorld(), true, levelsLeft ? AdPacing::GameSceneName : AdPacing::MenuSceneName);
}

void WinPanel::Cancel() {
    if (!PanelExit::HasMenu(GetWorld())) return;
    BlockButtons();
    PanelExit::Leave(GetWorld(), false, AdPacing::MenuSceneName);
}

}  // namespace Src::Framework::UI
