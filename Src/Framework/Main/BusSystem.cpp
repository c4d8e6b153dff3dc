/*
 * Gives each event of the game a static function that raises it, passing on the argument where the
 * event has one, and gives tests a way back to a fresh start. The events and fields are static
 * members, so the whole process shares one set of them. A reset has two halves, one for the
 * events' handlers and one for the plain fields. An event or field added to the class needs a line
 * in the matching half too, or it carries over from one test to the next.
 */
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::Main {

void BusSystem::CallVote() { VoteEvent.Raise(); }
void BusSystem::CallCanBackendInitialize() { CanBackendInitialize.Raise(); }
void BusSystem::CallBootstrapperLoadedEvent() { BootstrapperLoadedEvent.Raise(); }

// The snapshot is handed on by reference and stays the caller's, so it has to stay alive while the
// event is being raised.
void BusSystem::CallBackendInitDoneEvent(const Services::Database::DataSnapshot& dataSnapshot) {
    BackendInitDoneEvent.Raise(dataSnapshot);
}

void BusSystem::CallBackendAdInitDoneEvent(const Services::Database::DataSnapshot& dataSnapshot) {
    BackendAdInitDoneEvent.Raise(dataSnapshot);
}

void BusSystem::CallBackendInitExceptionEvent() { BackendInitExceptionEvent.Raise(); }
void BusSystem::CallBackendAdInitExceptionEvent() { BackendAdInitExceptionEvent.Raise(); }
void BusSystem::CallGameLoadEvent() { GameLoadEvent.Raise(); }
void BusSystem::CallGameReadyEvent() { GameReadyEvent.Raise(); }
void BusSystem::CallGameStartEvent() { GameStartEvent.Raise(); }
void BusSystem::CallGameCheckEvent() { GameCheckEvent.Raise(); }
void BusSystem::CallGameEndEvent(bool isWin) { GameEndEvent.Raise(isWin); }
void BusSystem::CallLevelWonEvent() { LevelWonEvent.Raise(); }
void BusSystem::CallInputBlockEvent() { InputBlockEvent.Raise(); }
void BusSystem::CallInputUnblockEvent() { InputUnblockEvent.Raise(); }
void BusSystem::CallBoardCheckEvent() { BoardCheckEvent.Raise(); }
void BusSystem::CallDecreaseMoveEvent() { DecreaseMoveEvent.Raise(); }
void BusSystem::CallCreatePlayerNumberEvent() { CreatePlayerNumberEvent.Raise(); }
void BusSystem::CallAddPointsEvent(int pointAmount) { AddPointsEvent.Raise(pointAmount); }
void BusSystem::CallRewardUserEvent() { RewardUserEvent.Raise(); }
void BusSystem::CallFailedRewardUserEvent() { FailedRewardUserEvent.Raise(); }
void BusSystem::CallAdStartEvent() { AdStartEvent.Raise(); }
void BusSystem::CallAdFinishedEvent() { AdFinishedEvent.Raise(); }
void BusSystem::CallNoNewLevelEvent() { NoNewLevelEvent.Raise(); }
void BusSystem::CallNoInternetEvent() { NoInternetEvent.Raise(); }

// The two halves touch different members and writing a field raises no event, so neither depends
// on the other having run. Whatever listened before has to subscribe again afterwards.
void BusSystem::ResetForTests() {
    ClearAllHandlers();
    RestoreInitialState();
}

void BusSystem::ClearAllHandlers() {
    VoteEvent.Clear();
    CanBackendInitialize.Clear();
    BootstrapperLoadedEvent.Clear();
    BackendInitDoneEvent.Clear();
    BackendAdInitDoneEvent.Clear();
    BackendInitExceptionEvent.Clear();
    BackendAdInitExceptionEvent.Clear();
    GameLoadEvent.Clear();
    GameReadyEvent.Clear();
    GameStartEvent.Clear();
    GameCheckEvent.Clear();
    GameEndEvent.Clear();
    LevelWonEvent.Clear();
    InputBlockEvent.Clear();
    InputUnblockEvent.Clear();
    BoardCheckEvent.Clear();
    DecreaseMoveEvent.Clear();
    CreatePlayerNumberEvent.Clear();
    AddPointsEvent.Clear();
    RewardUserEvent.Clear();
    FailedRewardUserEvent.Clear();
    AdStartEvent.Clear();
    AdFinishedEvent.Clear();
    NoNewLevelEvent.Clear();
    NoInternetEvent.Clear();
}

// Repeats the starting values given where the fields are declared, so a literal changed there has
// to be changed here as well. The thresholds and ad units share named constants with their
// declarations and stay in step by themselves.
void BusSystem::RestoreInitialState() {
    IsLostByOutOfMove = false;
    InterstitialShownTime = 0.0f;
    InterstitialThresholdTime = DefaultInterstitialThresholdTime;
    RewardedVideoShownTime = 0.0f;
    RewardedVideoThresholdTime = DefaultRewardedVideoThresholdTime;
    IsGameScene = false;
    IsAdsInitCompleted = false;
    // The switches that start out true; with this one set, the menu counts its next opening as the
    // first again.
    IsMenuFirstOpen = true;
    IsAudioOn = true;
    IsVibrationOn = true;
    totalLevelCount = 0;
    lastWonLevel = 0;
    currentLevelNum = 0;
    banner_ad = DefaultBannerAdUnit;
    interstitial_ad = DefaultInterstitialAdUnit;
    rewarded_ad = DefaultRewardedAdUnit;
}

}  // namespace Src::Framework::Main
