#pragma once

namespace Services::Analytics {

// The answer to the operating system's question whether the app may track the player (iOS asks it).
// Whoever waits for the answer implements all four; the answer arrives on the main thread.
class TrackingAuthorizationListener {
public:
    virtual ~TrackingAuthorizationListener() = default;

    virtual void OnTrackingNotDetermined() = 0;
    virtual void OnTrackingRestricted() = 0;
    virtual void OnTrackingDenied() = 0;
    virtual void OnTrackingAuthorized() = 0;
};

}  // namespace Services::Analytics
