#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Services/Database/Database.h"
#include "Services/Database/DatabaseReference.h"
#include "Services/Messaging/Messaging.h"

namespace Services::Backend {
class BackendApp;
enum class DependencyStatus;
}

namespace Src::Framework::BackendSystem {

// Starts the backend when the start-up asks for it (CanBackendInitialize), then hands every value of
// the level list and of the ad settings on through the bus, subscribes to the announcements topic and
// counts the app opening for analytics. Uses the backend that is current when the start-up asks; that
// backend must outlive the component, which detaches its listeners from it when destroyed.
class BackendInit : public Engine::Component {
public:
    static constexpr const char* LevelsNode = "all_levels";
    static constexpr const char* AdUnitsNode = "ad_ids";
    static constexpr const char* AnnouncementTopic = "/topics/announcement";
    static constexpr const char* OpeningEvent = "Users_Average_Opening_Count";
    static constexpr const char* EntranceCountParameter = "EntranceCount";
    static constexpr const char* EntranceCountKey = "EntranceCount";

    bool IsStarted() const { return reference.has_value(); }
    bool IsMessagingInitialized() const { return isMessagingInitialized; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCanBackendInitialize();
    void OnDependenciesChecked(Services::Backend::DependencyStatus status);
    void InitializeBackend();
    void SendOpeningEvent();

    void HandleValueChanged(const Services::Database::DataSnapshot& snapshot);
    void HandleValueError(const Services::Database::DatabaseError& error);
    void HandleAdUnits(const Services::Database::DataSnapshot& snapshot);
    void HandleAdUnitsError(const Services::Database::DatabaseError& error);

    void OnMessageReceived(const Services::Messaging::Message& message);
    void OnTokenReceived(const std::string& token);

    Services::Backend::BackendApp* backend = nullptr;
    bool isMessagingInitialized = false;
    std::optional<Services::Database::DatabaseReference> reference;
    Services::Database::Database::ListenerId levelsListener = 0;
    Services::Database::Database::ListenerId adUnitsListener = 0;
    Services::Messaging::Messaging::HandlerId messageHandler = 0;
    Services::Messaging::Messaging::HandlerId tokenHandler = 0;
};

}  // namespace Src::Framework::BackendSystem
