/*
 * Brings two triggers, the first frame and the answer to the tracking question, together in
 * InitializeRecorder; the four answers are handled alike because none of them changes how
 * recording starts.
 */
#include "Framework/Analytics/AnalyticsIntegration.h"

#include "Engine/Platform/PlatformInfo.h"
#include "Services/Analytics/SessionRecorder.h"

namespace Src::Framework::Analytics {

using Engine::Platform::PlatformInfo;
using Services::Analytics::SessionRecorder;

void AnalyticsIntegration::Start() {
    if (PlatformInfo::Name() != PlatformInfo::Ios) InitializeRecorder();
}

void AnalyticsIntegration::OnTrackingNotDetermined() { InitializeRecorder(); }

void AnalyticsIntegration::OnTrackingRestricted() { InitializeRecorder(); }

void AnalyticsIntegration::OnTrackingDenied() { InitializeRecorder(); }

void AnalyticsIntegration::OnTrackingAuthorized() { InitializeRecorder(); }

void AnalyticsIntegration::InitializeRecorder() {
    // With no current recorder the request is simply dropped, and nothing here tries again later.
    if (SessionRecorder* recorder = SessionRecorder::Current()) recorder->Initialize();
}

}  // namespace Src::Framework::Analytics
