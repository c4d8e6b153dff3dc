#pragma once

#include <functional>
#include <memory>

#include "Services/Backend/DependencyStatus.h"
#include "Services/Database/Database.h"
#include "Services/Messaging/Messaging.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Analytics {
class Analytics;
}

namespace Services::Backend {

// The backend the game's start-up talks to: a dependency check, the realtime database, push
// messaging and the analytics switch. One is current for the whole process; until the app plugs its
// own in, a do-nothing one stands in whose database fails every read, so the game still runs.
class BackendApp {
public:
    using DependencyHandler = std::function<void(DependencyStatus)>;

    // Handlers go through `tasks`. `analytics` (not owned, may be null) becomes the current analytics
    // service while collection is on.
    BackendApp(Engine::MainThreadQueue& tasks, std::unique_ptr<Services::Database::Database> database,
               std::unique_ptr<Services::Messaging::Messaging> messaging,
               Services::Analytics::Analytics* analytics = nullptr);
    ~BackendApp();
    BackendApp(const BackendApp&) = delete;
    BackendApp& operator=(const BackendApp&) = delete;

    // Nothing needs fixing on this platform: `onChecked` gets Available, on the main thread.
    void CheckAndFixDependencies(DependencyHandler onChecked);

    Services::Database::Database& Database() { return *database; }
    Services::Messaging::Messaging& Messaging() { return *messaging; }

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool AnalyticsCollectionEnabled() const { return analyticsEnabled; }

    static BackendApp& Current();
    // nullptr goes back to the do-nothing backend. Not owned; must outlive its use.
    static void SetCurrent(BackendApp* app);

private:
    // The do-nothing backend: it posts to the running world's queue, since it outlives every world.
    BackendApp();

    void Post(std::function<void()> task) const;

    // Null for the do-nothing backend.
    Engine::MainThreadQueue* tasks;
    std::unique_ptr<Services::Database::Database> database;
    std::unique_ptr<Services::Messaging::Messaging> messaging;
    Services::Analytics::Analytics* analytics;
    bool analyticsEnabled = false;
    // Lets a dependency check that is still queued find out that this backend is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Services::Backend
