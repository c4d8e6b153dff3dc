#pragma once

#include <string>

#include "Framework/Main/BusEvent.h"
#include "Services/Database/DataSnapshot.h"

namespace Src::Framework::Main {

// The game's components never reference each other's listeners: they raise an event here, and
// whoever listens reacts. The fields below carry what has to outlive a scene, for the whole run.
class BusSystem {
public:
    BusSystem() = delete;

    // Ad units used until the database sends its own; the house ad network knows these names.
    static constexpr const char* DefaultBannerAdUnit = "tenshot-banner";
    static constexpr const char* DefaultInterstitialAdUnit = "tenshot-interstitial";
    static constexpr const char* DefaultRewardedAdUnit = "tenshot-rewarded";

    // Ad pacing when no remote settings have arrived.
    static constexpr float DefaultInterstitialThresholdTime = 40.0f;
    static constexpr float DefaultRewardedVideoThresholdTime = 20.0f;

    static inline BusEvent<> VoteEvent;
    static inline BusEvent<> CanBackendInitialize;
    static inline BusEvent<> BootstrapperLoadedEvent;
    static inline BusEvent<const Services::Database::DataSnapshot&> BackendInitDoneEvent;
    static inline BusEvent<const Services::Database::DataSnapshot&> BackendAdInitDoneEvent;
    static inline BusEvent<> BackendInitExceptionEvent;
    static inline BusEvent<> BackendAdInitExceptionEvent;
    static inline BusEvent<> GameLoadEvent;
    static inline BusEvent<> GameReadyEvent;
    static inline BusEvent<> GameStartEvent;
    static inline BusEvent<> GameCheckEvent;
    static inline BusEvent<bool> GameEndEvent;
    // The rules have found the level won; the bonus count-up still runs before the game ends.
    static inline BusEvent<> LevelWonEvent;
    static inline BusEvent<> InputBlockEvent;
    static inline BusEvent<> InputUnblockEvent;
    static inline BusEvent<> BoardCheckEvent;
    static inline BusEvent<> DecreaseMoveEvent;
    static inline BusEvent<> CreatePlayerNumberEvent;
    static inline BusEvent<int> AddPointsEvent;
    static inline BusEvent<> RewardUserEvent;
    static inline BusEvent<> FailedRewardUserEvent;
    static inline BusEvent<> AdStartEvent;
    static inline BusEvent<> AdFinishedEvent;
    static inline BusEvent<> NoNewLevelEvent;
    static inline BusEvent<> NoInternetEvent;

    static void CallVote();
    static void CallCanBackendInitialize();
    static void CallBootstrapperLoadedEvent();
    static void CallBackendInitDoneEvent(const Services::Database::DataSnapshot& dataSnapshot);
    static void CallBackendAdInitDoneEvent(const Services::Database::DataSnapshot& dataSnapshot);
    static void CallBackendInitExceptionEvent();
    static void CallBackendAdInitExceptionEvent();
    static void CallGameLoadEvent();
    static void CallGameReadyEvent();
    static void CallGameStartEvent();
    static void CallGameCheckEvent();
    static void CallGameEndEvent(bool isWin);
    static void CallLevelWonEvent();
    static void CallInputBlockEvent();
    static void CallInputUnblockEvent();
    static void CallBoardCheckEvent();
    static void CallDecreaseMoveEvent();
    static void CallCreatePlayerNumberEvent();
    static void CallAddPointsEvent(int pointAmount);
    static void CallRewardUserEvent();
    static void CallFailedRewardUserEvent();
    static void CallAdStartEvent();
    static void CallAdFinishedEvent();
    static void CallNoNewLevelEvent();
    static void CallNoInternetEvent();

    // Only the revive after running out of moves is offered; a full board is lost for good.
    static inline bool IsLostByOutOfMove = false;
    static inline float InterstitialShownTime = 0.0f;
    static inline float InterstitialThresholdTime = DefaultInterstitialThresholdTime;
    static inline float RewardedVideoShownTime = 0.0f;
    static inline float RewardedVideoThresholdTime = DefaultRewardedVideoThresholdTime;
    // Where to go once an interstitial closes: the game scene (true) or the menu (false).
    static inline bool IsGameScene = false;
    static inline bool IsAdsInitCompleted = false;
    // The menu's start-up sequence runs only on its first opening in a run.
    static inline bool IsMenuFirstOpen = true;
    static inline bool IsAudioOn = true;
    static inline bool IsVibrationOn = true;
    static inline int totalLevelCount = 0;
    static inline int lastWonLevel = 0;
    static inline int currentLevelNum = 0;
    static inline std::string banner_ad = DefaultBannerAdUnit;
    static inline std::string interstitial_ad = DefaultInterstitialAdUnit;
    static inline std::string rewarded_ad = DefaultRewardedAdUnit;

    // The bus lives for the whole process, so test fixtures need a way back to a fresh start.
    // The game itself never calls this.
    static void ResetForTests();

private:
    static void ClearAllHandlers();
    static void RestoreInitialState();
};

}  // namespace Src::Framework::Main
