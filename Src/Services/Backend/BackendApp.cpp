/*
 * Holds the database, the messaging and an optional analytics service for the game's start-up, and
 * delivers the dependency answer by posting it to a task queue. The check itself inspects nothing
 * and answers Available. Current returns the app given to SetCurrent, or else a static fallback
 * that has no queue of its own.
 */
#include "Services/Backend/BackendApp.h"

#include <utility>

#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Core/World.h"
#include "Services/Analytics/Analytics.h"
#include "Services/Database/UnavailableDatabase.h"
#include "Services/Messaging/DatabaseMessaging.h"

namespace Services::Backend {

namespace {

BackendApp* current = nullptr;

}  // namespace

BackendApp::BackendApp(Engine::MainThreadQueue& tasks, std::unique_ptr<Services::Database::Database> database,
                       std::unique_ptr<Services::Messaging::Messaging> messaging,
                       Services::Analytics::Analytics* analytics)
    : tasks(&tasks), database(std::move(database)), messaging(std::move(messaging)), analytics(analytics) {}

// Messaging takes a reference to the database, so `database` must be declared, and thus built,
// before `messaging`.
BackendApp::BackendApp()
    : tasks(nullptr),
      database(std::make_unique<Services::Database::UnavailableDatabase>()),
      messaging(std::make_unique<Services::Messaging::DatabaseMessaging>(*database)),
      analytics(nullptr) {}

BackendApp::~BackendApp() {
    SetAnalyticsCollectionEnabled(false);
    if (current == this) current = nullptr;
}

void BackendApp::CheckAndFixDependencies(DependencyHandler onChecked) {
    Post([life = std::weak_ptr<bool>(alive), onChecked = std::move(onChecked)] {
        // If the backend is destroyed before the task runs, the handler is not called at all.
        if (!life.expired() && onChecked) onChecked(DependencyStatus::Available);
    });
}

void BackendApp::SetAnalyticsCollectionEnabled(bool enabled) {
    analyticsEnabled = enabled;
    if (analytics == nullptr) return;
    if (enabled) {
        // Switching off removes the service only while it is still the current one, so a service
        // plugged in by other code stays.
        Services::Analytics::Analytics::SetCurrent(analytics);
    } else if (&Services::Analytics::Analytics::Current() == analytics) {
        Services::Analytics::Analytics::SetCurrent(nullptr);
    }
}

BackendApp& BackendApp::Current() {
    static BackendApp fallback;
    return current != nullptr ? *current : fallback;
}

void BackendApp::SetCurrent(BackendApp* app) { current = app; }

// With neither an own queue nor a current world the task is dropped, and a handler waiting for it
// is never called.
void BackendApp::Post(std::function<void()> task) const {
    if (tasks != nullptr) {
        tasks->Post(std::move(task));
    } else if (Engine::World::HasCurrent()) {
        Engine::World::Current().Tasks().Post(std::move(task));
    }
}

}  // namespace Services::Backend
