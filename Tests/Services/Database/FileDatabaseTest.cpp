/*
 * Runs a FileDatabase on a real file in a temporary folder and checks what listeners and single
 * reads are told when the file is first read and when it is rewritten. The database puts its
 * handler calls into a MainThreadQueue, and they run only when the test drains that queue, through
 * Drain or DrainUntil. A test therefore waits for a call it expects before it writes again or
 * checks that some other call did not happen. Tests about unusable documents also count the
 * database's log lines, after destroying it.
 */
#include "Services/Database/FileDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Database/DatabaseListener.h"
#include "Services/Database/DocumentFile.h"
#include "Services/Database/JsonDocument.h"
#include "Services/Database/QueueWaiter.h"

namespace Services::Database {
namespace {

using Testing::DatabaseListener;
using Testing::DrainUntil;

// Bigger documents take a while to parse in a sanitizer build.
constexpr std::chrono::seconds LongWait{15};

// Counts lines that hold "Database:" anywhere, so what other code logs during the capture does not
// disturb the count.
std::size_t DatabaseLogLines(const Engine::LogCapture& capture) {
    std::size_t count = 0;
    for (const auto& line : capture.Lines()) {
        if (line.text.find("Database:") != std::string::npos) ++count;
    }
    return count;
}

// {"a":1,"pad":"xxx..."} of exactly `size` bytes.
std::string PaddedDocument(std::size_t size) {
    // The head takes 14 bytes and the tail 2, so a size of 20 gets 4 filler characters. The size
    // must be at least 16, because the subtraction is unsigned and would wrap around below that.
    const std::string head = "{\"a\":1,\"pad\":\"";
    const std::string tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// A document whose brackets nest `depth` levels, counting the document's own braces.
std::string NestedDocument(int depth) {
    // A depth of 3 gives {"a":[[]]}: the braces and two arrays. The depth must be at least 1,
    // since 0 would ask for a string of -1 brackets.
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// Each test gets its own folder, document and queue. The database is a local of the test body, so
// it is gone before the queue it posts to and the folder it reads from are destroyed.
class FileDatabaseTest : public ::testing::Test {
protected:
    // Handed out by pointer so that a test can destroy the database early with reset() and then
    // look at the queue or the log.
    std::unique_ptr<FileDatabase> Open() {
        return std::make_unique<FileDatabase>(document.Path(), tasks, std::chrono::milliseconds(10));
    }

    // Opens the database on a small document and has one listener and one read waiting on "all_levels",
    // their first values queued but not yet handed out.
    std::unique_ptr<FileDatabase> OpenWithQueuedListenerAndRead(DatabaseListener& listener, DatabaseListener& read) {
        document.Write(R"({"all_levels": 1})");
        auto database = Open();
        database->Listen(DatabaseReference("all_levels"), listener.OnValue(), listener.OnError());
        database->ReadOnce(DatabaseReference("all_levels"), read.OnValue(), read.OnError());
        // Two calls are pending: one for the listener and one for the read. ASSERT cannot be used
        // in a function that returns a value, so a timeout is only recorded here and callers check
        // HasFailure() before going on.
        EXPECT_TRUE(Testing::WaitForPending(tasks, 2));
        return database;
    }

    // The folder has to be declared before the document, whose path is built from it.
    Testing::TemporaryFolder folder;
    Testing::DocumentFile document{folder.Path() / "database.json"};
    Engine::MainThreadQueue tasks;
};

TEST_F(FileDatabaseTest, ListenerHearsTheCurrentValueThenEveryChange) {
    document.Write(R"({"all_levels": {"version": 1}, "ad_ids": {"x": 1}})");
    auto database = Open();
    DatabaseListener levels;
    database->Listen(database->Root().Child("all_levels"), levels.OnValue(), levels.OnError());

    ASSERT_TRUE(DrainUntil(tasks, [&] { return levels.Calls() == 1; }));
    ASSERT_EQ(levels.values.size(), 1u);
    EXPECT_EQ(levels.values[0].Key(), "all_levels");
    EXPECT_TRUE(levels.values[0].Exists());
    // The document has a space after the colon and the snapshot has none: RawJson gives the value
    // written out compactly, not a piece of the file.
    EXPECT_EQ(levels.values[0].RawJson(), R"({"version":1})");

    // The first value must have arrived before this write. Otherwise the database might see only
    // version 2, and a second call would never come.
    document.Write(R"({"all_levels": {"version": 2}, "ad_ids": {"x": 1}})");
    ASSERT_TRUE(DrainUntil(tasks, [&] { return levels.Calls() == 2; }));
    EXPECT_EQ(levels.LastJson(), R"({"version":2})");
    EXPECT_TRUE(levels.errors.empty());
}

TEST_F(FileDatabaseTest, AChangeCallsOnlyTheListenersOfTheNodesWhoseValueChanged) {
    document.Write(R"({"a": {"k": 1}, "b": 1})");
    auto database = Open();
    DatabaseListener a, b, secondB;
    database->Listen(DatabaseReference("a"), a.OnValue(), a.OnError());
    database->Listen(DatabaseReference("b"), b.OnValue(), b.OnError());
    database->Listen(DatabaseReference("b"), secondB.OnValue(), secondB.OnError());
    ASSERT_TRUE(DrainUntil(tasks, [&] { return a.Calls() == 1 && b.Calls() == 1 && secondB.Calls() == 1; }));

    // "a" is only laid out differently: the same value, so no change.
    document.Write(R"({"a":{ "k" : 1 }, "b": 2})");
    // The two calls for "b" show that the new document has been taken in. Only then does a count
    // of one for "a" mean that it was left alone and not just that its call is still to come.
    ASSERT_TRUE(DrainUntil(tasks, [&] { return b.Calls() == 2 && secondB.Calls() == 2; }));
    EXPECT_EQ(a.Calls(), 1u);
    EXPECT_EQ(b.LastJson(), "2");
    EXPECT_EQ(secondB.LastJson(), "2");
}

TEST_F(FileDatabaseTest, NodePathsReadNestedMembersAndMissingNodesReadAsNull) {
    struct Case {
        const char* path;
        const char* key;
        bool exists;
        const char* rawJson;
    };
    // Slashes at either end of a path are ignored, and a number steps into an array. An index past
    // the end, a step below a plain value and a member that is null in the file all read as null
    // and not as an error. The key is the last segment of the path even where nothing is found.
    const Case cases[] = {
        {"all_levels/version", "version", true, "2"},
        {"/topics/announcement/", "announcement", true, "\"hi\""},
        {"all_levels/levels/0/moves", "moves", true, "3"},
        {"all_levels/levels/1", "1", false, "null"},
        {"missing", "missing", false, "null"},
        {"all_levels/version/deeper", "deeper", false, "null"},
        {"cleared", "cleared", false, "null"},
    };
    document.Write(R"({"all_levels": {"levels": [{"moves": 3}], "version": 2},
                       "topics": {"announcement": "hi"}, "cleared": null})");
    auto database = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DatabaseListener read;
        database->ReadOnce(DatabaseReference(c.path), read.OnValue(), read.OnError());
        ASSERT_TRUE(DrainUntil(tasks, [&] { return read.Calls() == 1; }));
        ASSERT_EQ(read.values.size(), 1u);
        EXPECT_EQ(read.values[0].Key(), c.key);
        EXPECT_EQ(read.values[0].Exists(), c.exists);
        EXPECT_EQ(read.values[0].RawJson(), c.rawJson);
    }
}

TEST_F(FileDatabaseTest, ADocumentThatIsMissingOrNotAJsonObjectIsAnErrorLoggedOnce) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"cut short", R"({"all_levels": {"levels": [)"},
        {"not JSON", "all_levels = 1"},
        {"an array", "[1, 2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the case before, so that "missing" really finds none wherever it
        // stands in the table. Removing a file that is not there is no error.
        std::filesystem::remove(document.Path());
        if (c.text != nullptr) document.Write(c.text);
        // The capture must exist before the database is opened, or a line logged during the first
        // read would be missed.
        Engine::LogCapture capture;
        auto database = Open();
        DatabaseListener listener, read;
        database->Listen(DatabaseReference("all_levels"), listener.OnValue(), listener.OnError());
        database->ReadOnce(DatabaseReference("all_levels"), read.OnValue(), read.OnError());

        ASSERT_TRUE(DrainUntil(tasks, [&] { return listener.Calls() == 1 && read.Calls() == 1; }));
        EXPECT_EQ(listener.errors.size(), 1u);
        EXPECT_EQ(read.errors.size(), 1u);
        database.reset();
        // The listener and the read each get an error, but the log gets one line: it is written
        // for the document and not for each handler.
        EXPECT_EQ(DatabaseLogLines(capture), 1u);
    }
}

TEST_F(FileDatabaseTest, SizeAndNestingBoundsAreErrorsLoggedInOneLine) {
    struct Case {
        const char* name;
        std::string text;
        bool readable;
    };
    // Both bounds are inclusive: a document of exactly MaxBytes, or of MaxDepth levels, can still
    // be read. In the last case the 100 brackets and the brace stand inside a string, where the
    // escaped quote does not end it, so the document is only one level deep.
    const Case cases[] = {
        {"exactly at the size bound", PaddedDocument(JsonDocument::MaxBytes), true},
        {"one byte over the size bound", PaddedDocument(JsonDocument::MaxBytes + 1), false},
        {"64 levels deep", NestedDocument(JsonDocument::MaxDepth), true},
        {"65 levels deep", NestedDocument(JsonDocument::MaxDepth + 1), false},
        {"brackets inside strings", R"({"a": ")" + std::string(100, '[') + R"(\"{"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.Write(c.text);
        Engine::LogCapture capture;
        auto database = Open();
        DatabaseListener listener;
        // Every document in the table has a member "a", so a readable one always gives a value
        // here.
        database->Listen(DatabaseReference("a"), listener.OnValue(), listener.OnError());

        ASSERT_TRUE(DrainUntil(tasks, [&] { return listener.Calls() == 1; }, LongWait));
        EXPECT_EQ(listener.values.size(), c.readable ? 1u : 0u);
        EXPECT_EQ(listener.errors.size(), c.readable ? 0u : 1u);
        database.reset();
        const auto lines = capture.Lines();
        EXPECT_EQ(DatabaseLogLines(capture), c.readable ? 0u : 1u);
        // An error message that quotes several lines of the document would break the rule of one
        // line for each failure.
        for (const auto& line : lines) EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
}

TEST_F(FileDatabaseTest, AnOversizedNodeIsAnErrorThatLeavesTheOtherNodesReadable) {
    // Each number is written back more than three times as long, so the node outgrows the bound
    // although the document is within it, and within the bound on the number of values too.
    std::string text = R"({"small": 1, "big": [")" + std::string(14'000'000, 'x') + "\",";
    // The text is about 14,000,000 + 450,000 × 5 = 16.25 million bytes. Written back, 1e14 becomes
    // 100000000000000.0, which is 18 bytes with its comma, so the node grows to about 22.1
    // million.
    for (int i = 0; i < 450000; ++i) text += "1e14,";
    text += "1e14]}";
    // If the document itself were over the bound, both listeners would get an error and the test
    // would no longer be about a single node.
    ASSERT_LE(text.size(), JsonDocument::MaxBytes);
    document.Write(text);
    Engine::LogCapture capture;
    auto database = Open();
    DatabaseListener big, small;
    database->Listen(DatabaseReference("big"), big.OnValue(), big.OnError());
    database->Listen(DatabaseReference("small"), small.OnValue(), small.OnError());

    ASSERT_TRUE(DrainUntil(tasks, [&] { return big.Calls() == 1 && small.Calls() == 1; }, LongWait));
    EXPECT_EQ(big.errors.size(), 1u);
    EXPECT_EQ(small.LastJson(), "1");
    database.reset();
    EXPECT_EQ(DatabaseLogLines(capture), 1u);
}

TEST_F(FileDatabaseTest, ABrokenDocumentThatIsMendedIsHeardAgain) {
    document.Write("{");
    Engine::LogCapture capture;
    auto database = Open();
    DatabaseListener listener;
    database->Listen(DatabaseReference("all_levels"), listener.OnValue(), listener.OnError());
    // The error has to be heard before the file is mended; otherwise the database might never see
    // the broken text.
    ASSERT_TRUE(DrainUntil(tasks, [&] { return listener.errors.size() == 1; }));

    document.Write(R"({"all_levels": 5})");
    ASSERT_TRUE(DrainUntil(tasks, [&] { return listener.values.size() == 1; }));
    EXPECT_EQ(listener.LastJson(), "5");
    EXPECT_EQ(listener.errors.size(), 1u);
}

TEST_F(FileDatabaseTest, ANumberTooLargeForADoubleIsABadValueAlsoWhenTheFileIsEditedWhileRunning) {
    document.Write(R"({"all_levels": {"levels": [{"levelNo": 7e777, "remainingMoves": 5}]}, "ad_ids": 1})");
    Engine::LogCapture capture;
    auto database = Open();
    DatabaseListener levels, ads;
    database->Listen(DatabaseReference("all_levels"), levels.OnValue(), levels.OnError());
    database->Listen(DatabaseReference("ad_ids"), ads.OnValue(), ads.OnError());
    ASSERT_TRUE(DrainUntil(tasks, [&] { return levels.Calls() == 1 && ads.Calls() == 1; }));
    // Only the number that does not fit becomes null. Its neighbour keeps its value, and the node
    // still arrives as a value and not as an error.
    EXPECT_EQ(levels.LastJson(), R"({"levels":[{"levelNo":null,"remainingMoves":5}]})");

    // The bad number moves to the other member, so a later reading of the file must treat it as
    // the first one did. "ad_ids" stays the same and must not be called again.
    document.Write(R"({"all_levels": {"levels": [{"levelNo": 2, "remainingMoves": -1e400}]}, "ad_ids": 1})");
    ASSERT_TRUE(DrainUntil(tasks, [&] { return levels.Calls() == 2; }));
    EXPECT_EQ(levels.LastJson(), R"({"levels":[{"levelNo":2,"remainingMoves":null}]})");
    EXPECT_TRUE(levels.errors.empty());
    EXPECT_EQ(ads.Calls(), 1u);
    database.reset();
    EXPECT_EQ(DatabaseLogLines(capture), 0u);
}

TEST_F(FileDatabaseTest, HandlersRunOnlyWhenTheMainThreadDrainsTheQueue) {
    DatabaseListener listener, read;
    auto database = OpenWithQueuedListenerAndRead(listener, read);
    ASSERT_FALSE(HasFailure());
    // Gives a handler that is wrongly run off the main thread time to show itself before the count
    // is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(listener.Calls() + read.Calls(), 0u);

    tasks.Drain();
    EXPECT_EQ(listener.values.size(), 1u);
    EXPECT_EQ(read.values.size(), 1u);
}

TEST_F(FileDatabaseTest, ARemovedListenerIsNeverCalledAgain) {
    document.Write(R"({"all_levels": 1})");
    auto database = Open();
    DatabaseListener removedEarly, removesItself, stays;
    const auto earlyId = database->Listen(DatabaseReference("all_levels"), removedEarly.OnValue(),
                                          removedEarly.OnError());
    // Declared ahead of Listen because the handler captures it by reference and the id is known
    // only when Listen returns. That is early enough, since the handler cannot run before the next
    // drain.
    Database::ListenerId selfId = 0;
    selfId = database->Listen(
        DatabaseReference("all_levels"),
        [&](const DataSnapshot& snapshot) {
            removesItself.values.push_back(snapshot);
            // The listener is removed while its own handler is running, so the database has to
            // cope with its set of listeners changing in the middle of a call.
            database->Unlisten(selfId);
        },
        removesItself.OnError());
    database->Listen(DatabaseReference("all_levels"), stays.OnValue(), stays.OnError());

    // The first value is already queued for every listener when the first one is removed.
    ASSERT_TRUE(Testing::WaitForPending(tasks, 3));
    // The call is already in the queue and cannot be taken back by the test, so whether the
    // listener still exists has to be settled when the call runs.
    database->Unlisten(earlyId);
    ASSERT_TRUE(DrainUntil(tasks, [&] { return stays.Calls() == 1; }));
    EXPECT_EQ(removesItself.Calls(), 1u);

    document.Write(R"({"all_levels": 2})");
    // The listener that stays shows that the second document was handed out, which gives the
    // unchanged counts below their meaning.
    ASSERT_TRUE(DrainUntil(tasks, [&] { return stays.Calls() == 2; }));
    EXPECT_EQ(removedEarly.Calls(), 0u);
    EXPECT_EQ(removesItself.Calls(), 1u);
}

TEST_F(FileDatabaseTest, NothingIsCalledAfterTheDatabaseIsDestroyed) {
    DatabaseListener listener, read;
    auto database = OpenWithQueuedListenerAndRead(listener, read);
    ASSERT_FALSE(HasFailure());

    // The two queued calls outlive the database. Draining them must neither reach the handlers nor
    // touch the destroyed object.
    database.reset();
    tasks.Drain();
    EXPECT_EQ(listener.Calls() + read.Calls(), 0u);
}

}  // namespace
}  // namespace Services::Database
