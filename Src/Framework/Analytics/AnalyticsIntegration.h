#pragma once

#include "Engine/Core/Component.h"
#include "Services/Analytics/TrackingAuthorizationListener.h"

namespace Src::Framework::Analytics {

// Starts the session recorder. iOS may not track the player before they have answered the tracking
// question, so there it waits for the answer, whatever it is; everywhere else it starts on the
// component's first frame. The game itself never asks the question.
class AnalyticsIntegration : public Engine::Component, public Services::Analytics::TrackingAuthorizationListener {
public:
    void OnTrackingNotDetermined() override;
    void OnTrackingRestricted() override;
    void OnTrackingDenied() override;
    void OnTrackingAuthorized() override;

protected:
    void Start() override;

private:
    static void InitializeRecorder();
};

}  // namespace Src::Framework::Analytics
