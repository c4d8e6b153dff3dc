/*
 * Runs topic messaging on top of a database file: a message is a change of the value under
 * topics/announcement. Each test writes the JSON document, opens the database and the messaging
 * client, subscribes, and then drains the shared task queue until the expected callback has come.
 * The value found first is only the starting point, and later values reach the handlers. A second
 * listener on the same node, held by the fixture, tells the tests when a change has been passed
 * on, even if the client stays silent.
 */
#include "Services/Messaging/DatabaseMessaging.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Database/DatabaseListener.h"
#include "Services/Database/DocumentFile.h"
#include "Services/Database/FileDatabase.h"
#include "Services/Database/QueueWaiter.h"

namespace Services::Messaging {
namespace {

using Services::Database::DatabaseReference;
using Testing::DrainUntil;

class DatabaseMessagingTest : public ::testing::Test {
protected:
    // Kept apart from the fixture's setup so that a test can first write the document, or leave it
    // out to have the subscription refused.
    void Open() {
        database = std::make_unique<Services::Database::FileDatabase>(document.Path(), tasks,
                                                                      std::chrono::milliseconds(10));
        messaging = std::make_unique<DatabaseMessaging>(*database);
        // Hears the same node, so a test knows when the database has passed a change on.
        database->Listen(DatabaseReference("topics/announcement"), node.OnValue(), node.OnError());
    }

    void Subscribe() {
        messaging->SubscribeToTopic("/topics/announcement", [this](bool subscribed) { answers.push_back(subscribed); });
    }

    // The handler holds a reference to the vector, so the vector must live until the last drain of
    // the test.
    Messaging::HandlerId AddRecorder(std::vector<Message>& into) {
        return messaging->AddMessageReceived([&into](const Message& message) { into.push_back(message); });
    }

    // Writes the topic's value and waits until the database has handed it on.
    void Announce(const std::string& json) {
        // The text is spliced in as raw JSON, so a string needs its own quotes: "\"first\"" writes
        // {"topics": {"announcement": "first"}}.
        document.Write(R"({"topics": {"announcement": )" + json + "}}");
        const auto before = node.Calls();
        ASSERT_TRUE(DrainUntil(tasks, [&] { return node.Calls() > before; }));
    }

    Testing::TemporaryFolder folder;
    Testing::DocumentFile document{folder.Path() / "database.json"};
    Engine::MainThreadQueue tasks;
    Testing::DatabaseListener node;
    // Declared after the queue and before the client. Members are destroyed in reverse order, so
    // the client goes first, then the database it was made on, then the queue that the database
    // was given.
    std::unique_ptr<Services::Database::FileDatabase> database;
    std::unique_ptr<DatabaseMessaging> messaging;
    std::vector<bool> answers;
};

TEST_F(DatabaseMessagingTest, TheTopicsValueAtSubscriptionIsNoMessageButEveryNewValueIs) {
    document.Write(R"({"topics": {"announcement": "old"}})");
    Open();
    std::vector<Message> messages;
    AddRecorder(messages);
    Subscribe();
    // The answer must be in before the next write. Otherwise the new value could be the first one
    // read and would count as the starting point.
    ASSERT_TRUE(DrainUntil(tasks, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(messages.empty());

    Announce(R"({"text": "new levels"})");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].From(), "/topics/announcement");
    // The spaces of the written document are gone: the message carries the value in compact form.
    EXPECT_EQ(messages[0].RawJson(), R"({"text":"new levels"})");

    Announce("null");
    EXPECT_EQ(messages.size(), 1u) << "an emptied topic is not a message";
}

TEST_F(DatabaseMessagingTest, ARefusedSubscriptionStillHearsTheTopicOnceTheDatabaseCanBeRead) {
    Engine::LogCapture capture;  // the missing document is logged
    Open();
    std::vector<Message> messages;
    AddRecorder(messages);
    Subscribe();
    ASSERT_TRUE(DrainUntil(tasks, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});

    Announce("\"first\"");
    EXPECT_TRUE(messages.empty()) << "the first value read is where the topic starts";
    Announce("\"second\"");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].RawJson(), "\"second\"");
    EXPECT_EQ(answers.size(), 1u) << "a subscription is answered once";
}

TEST_F(DatabaseMessagingTest, RemovedHandlersHearNothingAndNoTokenIsIssued) {
    document.Write(R"({"topics": {"announcement": 1}})");
    Open();
    std::vector<Message> removed, kept;
    const auto id = AddRecorder(removed);
    AddRecorder(kept);
    int tokens = 0;
    // Added before the subscription, so a token issued during it would be counted too.
    messaging->AddTokenReceived([&](const std::string&) { ++tokens; });
    Subscribe();
    ASSERT_TRUE(DrainUntil(tasks, [&] { return !answers.empty(); }));
    // Removed only after the topic has been read once, so the next value is a real message: one
    // handler must get it and the other must not.
    messaging->RemoveMessageReceived(id);

    Announce("2");
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(tokens, 0);
}

TEST_F(DatabaseMessagingTest, DestroyingTheClientStopsItsTopicListeners) {
    document.Write(R"({"topics": {"announcement": 1}})");
    Open();
    std::vector<Message> messages;
    AddRecorder(messages);
    Subscribe();
    ASSERT_TRUE(DrainUntil(tasks, [&] { return !answers.empty(); }));
    // Asked again while the first subscription stands: answered, but not yet.
    Subscribe();
    // The second request's answer is still pending and goes with the client, so the answers stay
    // at one true. The fixture's own listener belongs to the database, which is why Announce can
    // still wait for the change.
    messaging.reset();

    // Would reach freed memory if the topic's listener were still attached.
    Announce("2");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace Services::Messaging
