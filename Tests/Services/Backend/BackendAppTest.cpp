#include "Services/Backend/BackendApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Core/World.h"
#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/RecordingAnalytics.h"
#include "Services/Database/DatabaseListener.h"
#include "Services/Database/UnavailableDatabase.h"
#include "Services/Messaging/DatabaseMessaging.h"

namespace Services::Backend {
namespace {

using Services::Analytics::Analytics;

std::unique_ptr<BackendApp> MakeApp(Engine::MainThreadQueue& tasks, Analytics* analytics = nullptr) {
    auto database = std::make_unique<Services::Database::UnavailableDatabase>(&tasks);
    auto messaging = std::make_unique<Services::Messaging::DatabaseMessaging>(*database);
    return std::make_unique<BackendApp>(tasks, std::move(database), std::move(messaging), analytics);
}

class BackendAppTest : public ::testing::Test {
protected:
    void TearDown() override {
        BackendApp::SetCurrent(nullptr);
        Analytics::SetCurrent(nullptr);
    }
};

TEST_F(BackendAppTest, TheDependencyCheckAnswersAvailableOnTheMainThread) {
    Engine::MainThreadQueue tasks;
    auto app = MakeApp(tasks);
    std::optional<DependencyStatus> status;
    app->CheckAndFixDependencies([&](DependencyStatus result) { status = result; });
    EXPECT_FALSE(status.has_value());

    tasks.Drain();
    EXPECT_EQ(status, DependencyStatus::Available);

    app->CheckAndFixDependencies([&](DependencyStatus) { FAIL() << "answered after the backend was gone"; });
    app.reset();
    tasks.Drain();
}

TEST_F(BackendAppTest, CollectionOnMakesTheBackendsAnalyticsCurrentUntilItIsTurnedOffOrGone) {
    Engine::MainThreadQueue tasks;
    Services::Analytics::RecordingAnalytics recording;
    auto app = MakeApp(tasks, &recording);
    EXPECT_NE(&Analytics::Current(), &recording);

    app->SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(&Analytics::Current(), &recording);
    app->SetAnalyticsCollectionEnabled(false);
    EXPECT_NE(&Analytics::Current(), &recording);

    app->SetAnalyticsCollectionEnabled(true);
    app.reset();
    EXPECT_NE(&Analytics::Current(), &recording);
}

TEST_F(BackendAppTest, TheCurrentBackendIsTheOnePluggedInUntilItIsGone) {
    Engine::MainThreadQueue tasks;
    auto app = MakeApp(tasks);
    BackendApp& fallback = BackendApp::Current();
    BackendApp::SetCurrent(app.get());
    EXPECT_EQ(&BackendApp::Current(), app.get());

    app.reset();
    EXPECT_EQ(&BackendApp::Current(), &fallback);
}

TEST_F(BackendAppTest, WithoutABackendTheDatabaseFailsAndTheCheckStillAnswersThroughTheWorld) {
    Engine::World world;
    BackendApp& fallback = BackendApp::Current();
    Testing::DatabaseListener listener;
    const auto id = fallback.Database().Listen(fallback.Database().Root().Child("all_levels"), listener.OnValue(),
                               listener.OnError());
    std::optional<DependencyStatus> status;
    fallback.CheckAndFixDependencies([&](DependencyStatus result) { status = result; });
    EXPECT_EQ(listener.Calls(), 0u);

    world.Tasks().Drain();
    EXPECT_EQ(listener.errors.size(), 1u);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_EQ(status, DependencyStatus::Available);
    fallback.Database().Unlisten(id);
}

}  // namespace
}  // namespace Services::Backend
