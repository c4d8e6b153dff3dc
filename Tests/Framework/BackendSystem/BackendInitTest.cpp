/*
 * Checks the component that brings up the backend: it waits for the start-up request, listens to
 * the level and ad nodes, attaches messaging handlers and turns database answers into BusSystem
 * events. The fixture stands at both ends, with scripted database and messaging clients behind the
 * BackendApp and its own handlers on the four events. Answers travel through the world's
 * main-thread queue, so a frame has to run between sending one and checking the result. One test
 * swaps the scripted database for a file-backed one and waits in real time.
 */
#include "Framework/BackendSystem/BackendInit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/RecordingAnalytics.h"
#include "Services/Backend/BackendApp.h"
#include "Services/Database/DocumentFile.h"
#include "Services/Database/FileDatabase.h"

namespace Src::Framework::BackendSystem {
namespace {

using Main::BusSystem;
using Services::Backend::BackendApp;
using Services::Database::Database;
using Services::Database::DatabaseReference;
using Services::Database::DataSnapshot;

// A database the test drives by hand: it remembers who listens to what, and answers when told to,
// through the main-thread queue as a real one does.
class ScriptedDatabase final : public Database {
public:
    // Holds the queue by reference, so the queue has to outlive this database.
    explicit ScriptedDatabase(Engine::MainThreadQueue& tasks) : tasks(tasks) {}

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override {
        // Counting up before use makes the first id 1, so 0 is not handed out.
        listeners[++lastId] = Listener{node.Path(), std::move(onValue), std::move(onError)};
        // The path also goes into a list that Unlisten leaves alone, so a test can count the
        // attachments ever made.
        listened.push_back(node.Path());
        return lastId;
    }
    void Unlisten(ListenerId id) override {
        // The path is noted before the entry is erased. The count is looked up first because
        // operator[] would add an empty listener for an id that is not there; such an id is
        // recorded as unknown instead.
        removed.push_back(listeners.count(id) != 0 ? listeners[id].path : "unknown listener");
        listeners.erase(id);
    }
    void ReadOnce(const DatabaseReference&, ValueHandler, ErrorHandler) override {}

    void Send(const std::string& path, const std::string& json) {
        // The lambda holds copies of the path and the JSON, since it runs in a later task, when
        // the caller's strings may be gone.
        Answer(path, [json, path](const Listener& listener) {
            listener.onValue(DataSnapshot(DatabaseReference(path).Key(), json));
        });
    }
    void Fail(const std::string& path) {
        Answer(path, [](const Listener& listener) { listener.onError(Services::Database::DatabaseError("offline")); });
    }

    std::vector<std::string> listened;
    std::vector<std::string> removed;

private:
    struct Listener {
        std::string path;
        ValueHandler onValue;
        ErrorHandler onError;
    };

    template <class Call>
    void Answer(const std::string& path, Call call) {
        // Listeners are matched when the task runs, not when the answer is sent, so one removed in
        // between gets nothing. Every listener on the path is called. The task keeps a bare
        // pointer to this database, which must still exist by then.
        tasks.Post([this, path, call] {
            for (const auto& [id, listener] : listeners) {
                if (listener.path == path) call(listener);
            }
        });
    }

    Engine::MainThreadQueue& tasks;
    std::map<ListenerId, Listener> listeners;
    ListenerId lastId = 0;
};

// Remembers what was attached and subscribed.
class RecordingMessaging final : public Services::Messaging::Messaging {
public:
    HandlerId AddMessageReceived(MessageHandler) override { return Added("message"); }
    void RemoveMessageReceived(HandlerId id) override { removed.push_back(id); }
    HandlerId AddTokenReceived(TokenHandler) override { return Added("token"); }
    void RemoveTokenReceived(HandlerId id) override { removed.push_back(id); }
    // The view is copied into a string of its own, as the caller's text need not outlast the call.
    // The handler is dropped, so a subscription gets no reply.
    void SubscribeToTopic(std::string_view topic, SubscribeHandler) override { topics.emplace_back(topic); }

    std::vector<std::string> added;
    std::vector<HandlerId> removed;
    std::vector<std::string> topics;

private:
    HandlerId Added(const std::string& kind) {
        added.push_back(kind);
        // The new length serves as the id. Nothing is taken out of the list, so ids do not repeat:
        // the message handler added first gets 1, the token handler 2.
        return added.size();
    }
};

class BackendInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current preferences and the events are static, so TearDown has to take out what is
        // added here; a leftover entry would point at a destroyed fixture.
        Main::Preferences::SetCurrent(&preferences);
        BusSystem::BackendInitDoneEvent.Add(this, &BackendInitTest::OnLevels);
        BusSystem::BackendInitExceptionEvent.Add(this, &BackendInitTest::OnLevelsFailed);
        BusSystem::BackendAdInitDoneEvent.Add(this, &BackendInitTest::OnAdUnits);
        BusSystem::BackendAdInitExceptionEvent.Add(this, &BackendInitTest::OnAdUnitsFailed);
    }

    void TearDown() override {
        // The component detaches from the backend when destroyed, so it goes first.
        if (object != nullptr) world.Destroy(*object);
        // The frame lets the destruction finish while the backend is still current.
        platform.RunFrames(1);
        BusSystem::BackendInitDoneEvent.Remove(this, &BackendInitTest::OnLevels);
        BusSystem::BackendInitExceptionEvent.Remove(this, &BackendInitTest::OnLevelsFailed);
        BusSystem::BackendAdInitDoneEvent.Remove(this, &BackendInitTest::OnAdUnits);
        BusSystem::BackendAdInitExceptionEvent.Remove(this, &BackendInitTest::OnAdUnitsFailed);
        BackendApp::SetCurrent(nullptr);
        Main::Preferences::SetCurrent(nullptr);
    }

    void UseBackend(std::unique_ptr<Database> database, std::unique_ptr<Services::Messaging::Messaging> messaging) {
        app = std::make_unique<BackendApp>(world.Tasks(), std::move(database), std::move(messaging), &analytics);
        BackendApp::SetCurrent(app.get());
    }

    void UseScriptedBackend() {
        auto database = std::make_unique<ScriptedDatabase>(world.Tasks());
        auto messagingClient = std::make_unique<RecordingMessaging>();
        // Plain pointers are taken before the move hands ownership on; they serve the tests as
        // long as the app keeps both clients.
        scripted = database.get();
        messaging = messagingClient.get();
        UseBackend(std::move(database), std::move(messagingClient));
    }

    BackendInit& AddBackendInit() {
        object = &world.CreateObject("BackendInit");
        return object->AddComponent<BackendInit>();
    }

    // What the start-up does once it has counted the app start.
    void StartBackend() {
        BusSystem::CallCanBackendInitialize();
        platform.RunFrames(1);
    }

    // A copy of the JSON is kept per event, so the list's length also tells how often the event
    // was raised.
    void OnLevels(const DataSnapshot& snapshot) { levels.push_back(snapshot.RawJson()); }
    void OnLevelsFailed() { ++levelsFailed; }
    void OnAdUnits(const DataSnapshot& snapshot) { adUnits.push_back(snapshot.RawJson()); }
    void OnAdUnitsFailed() { ++adUnitsFailed; }

    Testing::TemporaryFolder folder;
    Engine::Storage::DataFolder dataFolder{folder.Path() / "data"};
    Engine::Storage::PreferenceStore preferences{dataFolder};
    Services::Analytics::RecordingAnalytics analytics;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    // Declared after the world, so the app is destroyed first, while the queue it was given still
    // exists.
    std::unique_ptr<BackendApp> app;
    ScriptedDatabase* scripted = nullptr;
    RecordingMessaging* messaging = nullptr;
    Engine::SceneObject* object = nullptr;

    std::vector<std::string> levels;
    int levelsFailed = 0;
    std::vector<std::string> adUnits;
    int adUnitsFailed = 0;
};

TEST_F(BackendInitTest, TheBackendStartsWhenTheStartUpAsksAndListensToBothNodes) {
    UseScriptedBackend();
    auto& backendInit = AddBackendInit();
    platform.RunFrames(3);
    EXPECT_TRUE(scripted->listened.empty()) << "started before it was asked";
    EXPECT_FALSE(backendInit.IsStarted());

    StartBackend();
    EXPECT_TRUE(backendInit.IsStarted());
    EXPECT_EQ(scripted->listened, (std::vector<std::string>{"all_levels", "ad_ids"}));
    EXPECT_TRUE(backendInit.IsMessagingInitialized());
    EXPECT_EQ(messaging->added, (std::vector<std::string>{"message", "token"}));
    EXPECT_EQ(messaging->topics, std::vector<std::string>{"/topics/announcement"});

    StartBackend();
    EXPECT_EQ(scripted->listened.size(), 2u) << "a second request attached the listeners again";
}

TEST_F(BackendInitTest, EachValueOrErrorOfANodeRaisesThatNodesEvent) {
    struct Case {
        const char* node;
        bool fails;
        std::vector<std::string> levels;
        int levelsFailed;
        std::vector<std::string> adUnits;
        int adUnitsFailed;
    };
    // Both nodes send the same JSON, so just the node's path can decide which event is raised. The
    // three records expected to stay empty are checked too.
    const Case cases[] = {
        {"all_levels", false, {"{\"levels\":[]}"}, 0, {}, 0},
        {"all_levels", true, {}, 1, {}, 0},
        {"ad_ids", false, {}, 0, {"{\"levels\":[]}"}, 0},
        {"ad_ids", true, {}, 0, {}, 1},
    };
    UseScriptedBackend();
    AddBackendInit();
    StartBackend();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.fails ? " fails" : " has a value"));
        // One backend serves all rows, so the records of the row before are cleared.
        levels.clear();
        adUnits.clear();
        levelsFailed = adUnitsFailed = 0;
        if (c.fails) {
            scripted->Fail(c.node);
        } else {
            scripted->Send(c.node, "{\"levels\":[]}");
        }
        platform.RunFrames(1);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(levelsFailed, c.levelsFailed);
        EXPECT_EQ(adUnits, c.adUnits);
        EXPECT_EQ(adUnitsFailed, c.adUnitsFailed);
    }
}

TEST_F(BackendInitTest, AChangeOfTheLevelsInTheDocumentRaisesTheDoneEventAgain) {
    Testing::DocumentFile document(folder.Path() / "database.json");
    document.Write(R"({"all_levels": {"version": 1}, "ad_ids": {"android_banner_id": "b"}})");
    UseBackend(std::make_unique<Services::Database::FileDatabase>(document.Path(), world.Tasks(),
                                                                 std::chrono::milliseconds(10)),
               std::make_unique<RecordingMessaging>());
    AddBackendInit();
    StartBackend();

    // Frames at wall-clock pace, for at most three seconds, while the watcher reads the file.
    const auto runUntil = [&](const std::function<bool()>& done) {
        // The steady clock is not moved by changes to the system time. With a 5 ms sleep in each
        // pass, three seconds allow at most about 600 passes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            platform.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition met in the last pass still counts.
        return done();
    };
    // A failed wait ends the test here, since the next line reads the first entry.
    ASSERT_TRUE(runUntil([&] { return levels.size() == 1 && adUnits.size() == 1; }));
    // The snapshot's JSON comes without the space the document has after the colon.
    EXPECT_EQ(levels[0], R"({"version":1})");

    document.Write(R"({"all_levels": {"version": 2}, "ad_ids": {"android_banner_id": "b"}})");
    ASSERT_TRUE(runUntil([&] { return levels.size() == 2; }));
    EXPECT_EQ(levels[1], R"({"version":2})");
    EXPECT_EQ(adUnits.size(), 1u) << "the ad settings did not change";
    EXPECT_EQ(levelsFailed + adUnitsFailed, 0);
}

TEST_F(BackendInitTest, DestroyingTheComponentBeforeTheStartDetachesNothing) {
    UseScriptedBackend();
    AddBackendInit();
    platform.RunFrames(1);
    world.Destroy(*object);
    // Cleared so that TearDown does not destroy the object a second time.
    object = nullptr;
    platform.RunFrames(1);
    EXPECT_TRUE(scripted->removed.empty());
    EXPECT_TRUE(messaging->removed.empty());

    StartBackend();
    EXPECT_TRUE(scripted->listened.empty()) << "a destroyed component answered the start-up";
}

TEST_F(BackendInitTest, DestroyingTheStartedComponentDetachesItsListenersAndHandlers) {
    UseScriptedBackend();
    AddBackendInit();
    StartBackend();
    world.Destroy(*object);
    object = nullptr;
    platform.RunFrames(1);
    // Both lists come in the order of attachment. A wrong id would show up here as an unknown
    // listener.
    EXPECT_EQ(scripted->removed, (std::vector<std::string>{"all_levels", "ad_ids"}));
    EXPECT_EQ(messaging->removed, (std::vector<Services::Messaging::Messaging::HandlerId>{1, 2}));
}

TEST_F(BackendInitTest, TheOpeningEventCarriesTheEntranceCount) {
    // Set before the start, so a 7 in the event can be traced to the stored preference.
    preferences.SetInt("EntranceCount", 7);
    UseScriptedBackend();
    AddBackendInit();
    StartBackend();

    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "Users_Average_Opening_Count");
    using Parameter = Services::Analytics::Analytics::Parameter;
    EXPECT_EQ(analytics.Events()[0].parameters, (std::vector<Parameter>{{"EntranceCount", 7}}));
    EXPECT_TRUE(app->AnalyticsCollectionEnabled());
}

}  // namespace
}  // namespace Src::Framework::BackendSystem
