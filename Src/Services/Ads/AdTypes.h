#pragma once

#include <string>

namespace Services::Ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// Why a load or a show did not work out, in words for the log.
struct AdError {
    std::string Message;
};

// A banner's size in screen pixels.
struct AdSize {
    int Width = 0;
    int Height = 0;
};

// What a rewarded advertisement says it gave. The game fixes the size of its own reward, so this is
// only passed along.
struct AdReward {
    std::string Type;
    int Amount = 0;
};

// Handed over when the network has finished starting.
struct InitializationStatus {
    bool Ready = true;
    std::string Description;
};

// Asked of the network before it starts.
struct AdNetworkOptions {
    // Mobile only: the app is paused while a full-screen advertisement covers it.
    bool PauseAppOnBackground = false;
    // Every callback comes back on the game's main thread.
    bool RaiseEventsOnMainThread = false;
    // Whether requests may share a key with other apps of the same publisher.
    bool SameAppKeyEnabled = true;
};

}  // namespace Services::Ads
