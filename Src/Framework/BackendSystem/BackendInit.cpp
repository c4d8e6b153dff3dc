/*
 * Links the backend to the game's bus. A request on CanBackendInitialize leads to a dependency
 * check, whose answer attaches two database listeners, sets up messaging if it can, and logs the
 * opening event. From then on database snapshots and errors are passed on as bus events. OnDestroy
 * takes the handlers off again, guided by `reference` and `isMessagingInitialized`.
 */
#include "Framework/BackendSystem/BackendInit.h"

#include "Engine/Core/Ref.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Services/Analytics/Analytics.h"
#include "Services/Backend/BackendApp.h"

namespace Src::Framework::BackendSystem {

using Main::BusSystem;
using Services::Backend::BackendApp;
using Services::Backend::DependencyStatus;
using Services::Database::DatabaseError;
using Services::Database::DataSnapshot;

// Being enabled matters only for hearing the start request; the database and messaging handlers
// stay attached until OnDestroy.
void BackendInit::OnEnable() { BusSystem::CanBackendInitialize.Add(this, &BackendInit::OnCanBackendInitialize); }

void BackendInit::OnDisable() {
    BusSystem::CanBackendInitialize.Remove(this, &BackendInit::OnCanBackendInitialize);
}

void BackendInit::OnDestroy() {
    // `reference` is set just before the listeners are attached, so it also tells whether there is
    // anything to detach and that `backend` is not null.
    if (reference) {
        backend->Database().Unlisten(levelsListener);
        backend->Database().Unlisten(adUnitsListener);
    }
    // Tested on its own, because the listeners can be attached while messaging was never set up.
    if (isMessagingInitialized) {
        backend->Messaging().RemoveMessageReceived(messageHandler);
        backend->Messaging().RemoveTokenReceived(tokenHandler);
    }
}

void BackendInit::OnCanBackendInitialize() {
    // The start-up asks once per run; a second request must not attach the listeners twice.
    if (backend != nullptr) return;
    // Set before the check answers, so a second request that arrives during the wait is turned
    // away as well.
    backend = &BackendApp::Current();
    // The answer may come after this component is gone; the Ref then tests false and nothing is
    // attached.
    backend->CheckAndFixDependencies([self = Engine::Ref<BackendInit>(this)](DependencyStatus status) {
        if (self) self->OnDependenciesChecked(status);
    });
}

void BackendInit::OnDependenciesChecked(DependencyStatus status) {
    backend->SetAnalyticsCollectionEnabled(true);
    auto& database = backend->Database();
    reference = database.Root();
    // Unlike the dependency check, these handlers hold a bare `this`, so OnDestroy must detach
    // them before the component goes away.
    levelsListener = database.Listen(
        reference->Child(LevelsNode), [this](const DataSnapshot& snapshot) { HandleValueChanged(snapshot); },
        [this](const DatabaseError& error) { HandleValueError(error); });
    adUnitsListener = database.Listen(
        reference->Child(AdUnitsNode), [this](const DataSnapshot& snapshot) { HandleAdUnits(snapshot); },
        [this](const DatabaseError& error) { HandleAdUnitsError(error); });
    // Without its dependencies only messaging is lost: the levels, the ad settings and the opening
    // count still matter.
    if (status == DependencyStatus::Available) {
        InitializeBackend();
    }
    SendOpeningEvent();
}

void BackendInit::InitializeBackend() {
    auto& messaging = backend->Messaging();
    messageHandler = messaging.AddMessageReceived(
        [this](const Services::Messaging::Message& message) { OnMessageReceived(message); });
    tokenHandler = messaging.AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
    // A failed subscription only costs the announcements, so its answer is not looked at.
    messaging.SubscribeToTopic(AnnouncementTopic, nullptr);
    // Set once both handler handles are stored, since OnDestroy hands them back on the strength of
    // this flag.
    isMessagingInitialized = true;
}

void BackendInit::SendOpeningEvent() {
    // The count is only read here, not raised; a missing key is reported as 0.
    const int entranceCount = Main::Preferences::GetInt(EntranceCountKey, 0);
    Services::Analytics::Analytics::Current().LogEvent(OpeningEvent, {{EntranceCountParameter, entranceCount}});
}

// The snapshot goes out as it came; making sense of the levels is left to those listening on the
// bus.
void BackendInit::HandleValueChanged(const DataSnapshot& snapshot) { BusSystem::CallBackendInitDoneEvent(snapshot); }

void BackendInit::HandleValueError(const DatabaseError&) { BusSystem::CallBackendInitExceptionEvent(); }

void BackendInit::HandleAdUnits(const DataSnapshot& snapshot) { BusSystem::CallBackendAdInitDoneEvent(snapshot); }

// Ad settings fail through an event of their own, so losing them is not mistaken for losing the
// levels. The error's details go no further.
void BackendInit::HandleAdUnitsError(const DatabaseError&) { BusSystem::CallBackendAdInitExceptionEvent(); }

// The game shows no push messages while it runs and has no use for the device's address.
void BackendInit::OnMessageReceived(const Services::Messaging::Message&) {}

void BackendInit::OnTokenReceived(const std::string&) {}

}  // namespace Src::Framework::BackendSystem
