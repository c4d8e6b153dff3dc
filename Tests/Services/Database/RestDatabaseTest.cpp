/*
 * Runs the database client against a server that each test scripts, then checks what its handlers,
 * its log and the server's record of requests show. A test sets the server's answers, creates the
 * client, asks for reads or listeners, and drains the main thread's queue until the outcome or a
 * deadline. Results reach the handlers only through that drain, so handlers can fill plain vectors
 * without a lock, and a test that sleeps without draining can see what is waiting. Most waits end
 * on a condition; fixed waits are there to catch a call that should not come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/JsonText.h"
#include "Services/Database/DatabaseTestServer.h"
#include "Services/Database/RestDatabase.h"

namespace Services::Database {
namespace {

using namespace std::chrono_literals;

// The slash and the plus must be percent-encoded in a query, where a bare plus may be read as a
// space, so a token sent raw could reach the server changed. The tail is the same in both
// spellings, so one search for it finds either form in a text.
const std::string Token = "tok/en+s3cr3t";
const std::string EncodedToken = "tok%2Fen%2Bs3cr3t";
// The path the server sees for the reference "all_levels": the client puts a slash before it and
// ".json" after it.
const std::string LevelsPath = "/all_levels.json";

// Puts `dataJson` into the event as it stands, so a caller can pass text that is too large or too
// deep. The blank line at the end completes the event. PutEvent("/v", "2") carries
// {"path":"/v","data":2}, the path counted from the node listened to.
std::string PutEvent(const std::string& path, const std::string& dataJson) {
    return "event: put\ndata: {\"path\":\"" + path + "\",\"data\":" + dataJson + "}\n\n";
}

// Differs from a put in that the members of `dataJson` are merged into the value at `path`:
// members not named stay, and a null member is removed.
std::string PatchEvent(const std::string& path, const std::string& dataJson) {
    return "event: patch\ndata: {\"path\":\"" + path + "\",\"data\":" + dataJson + "}\n\n";
}

// ManySegments(2) is "/k/k"; a large count gives a path that is deep while the value put there
// stays small.
std::string ManySegments(int count) {
    std::string path;
    for (int i = 0; i < count; ++i) path += "/k";
    return path;
}

// What the handlers of one listener or read were given, on the main thread.
struct HeardFromServer {
    std::vector<DataSnapshot> values;
    std::vector<std::string> errors;

    // The handler keeps a pointer to this object, so the object must neither move nor be destroyed
    // while a drain can still call the handler.
    Database::ValueHandler OnValue() {
        return [this](const DataSnapshot& snapshot) { values.push_back(snapshot); };
    }
    Database::ErrorHandler OnError() {
        return [this](const DatabaseError& error) { errors.push_back(error.Message()); };
    }
    // Parsing makes comparisons independent of spacing and member order. at() throws for an index
    // that is not there, also for size() - 1 of an empty list, so a missing value fails the test
    // instead of reading out of bounds.
    nlohmann::json Value(std::size_t index) const { return nlohmann::json::parse(values.at(index).RawJson()); }
};

class RestDatabaseTest : public ::testing::Test {
protected:
    // Short times let failures and reconnects happen within the two seconds PumpUntil allows by
    // default. The stall time is as long as that, so tests that wait for a stall lower it first.
    RestDatabaseSettings Settings() const {
        RestDatabaseSettings settings;
        settings.baseUrl = server.BaseUrl();
        settings.token = Token;
        settings.connectTimeout = 1s;
        settings.stallTimeout = 2s;
        settings.firstRetryDelay = 50ms;
        settings.longestRetryDelay = 200ms;
        settings.pacing.gap = 50ms;
        return settings;
    }

    // Returns void because gtest's fatal assertions need it. A failure here ends this function and
    // is recorded, with the reason Create gave.
    void Open(const RestDatabaseSettings& settings) {
        std::string problem;
        database = RestDatabase::Create(settings, tasks, problem);
        ASSERT_NE(database, nullptr) << problem;
    }
    void Open() { Open(Settings()); }

    // Runs the main thread's queue until `done` holds; false when it did not within `timeout`.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 2000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Draining comes before the check, so a result already queued is seen without a sleep.
            tasks.Drain();
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        // A task queued during the last sleep still counts, and even a timeout of zero gets one
        // drain and one check.
        tasks.Drain();
        return done();
    }

    // Listens to the level list, as the game does, until the first value is heard.
    bool ListenUntilFirstValue(HeardFromServer& heard) {
        // The id is dropped, so nothing can end this listener before the database goes. The wait
        // is for exactly one value: two in the same drain would make it run out and return false.
        database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
        return PumpUntil([&] { return heard.values.size() == 1; });
    }

    // The condition never holds, so the queue is drained for the whole time. Tests use it to give
    // a handler call that should not happen the chance to show itself.
    void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
    }

    // Counts the log lines about streams dropped for sending too much. Tests use it both as the
    // sign that the client hung up and to check how often it did.
    std::size_t FloodLines() const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) {
            if (line.text.find("changes within") != std::string::npos) ++count;
        }
        return count;
    }

    // The accept header tells a stream from a single read of the same path. A redirected stream
    // counts once under each path it asked.
    std::size_t StreamRequests(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            if (request.path == path && request.accept == "text/event-stream") ++count;
        }
        return count;
    }

    // Declared first so it outlives the workers, which may log until the database is gone.
    Engine::LogCapture log;
    Testing::DatabaseTestServer server;
    Engine::MainThreadQueue tasks;
    // Declared last and so destroyed first, while the queue and the server its workers use still
    // exist.
    std::unique_ptr<RestDatabase> database;
};

TEST_F(RestDatabaseTest, ReadOnceGivesTheNodeValueOrNoValue) {
    server.Answer(LevelsPath, 200, R"({"levels":[{"levelNo":0}]})");
    // The server says "null" for a node that has no value. That is a successful read: the value
    // handler runs, with a snapshot that does not exist.
    server.Answer("/ad_ids.json", 200, "null");
    Open();
    HeardFromServer levels;
    HeardFromServer ads;
    database->ReadOnce(DatabaseReference("all_levels"), levels.OnValue(), levels.OnError());
    database->ReadOnce(DatabaseReference("ad_ids"), ads.OnValue(), ads.OnError());
    // Checked before the first drain, so it holds however fast the server answered.
    EXPECT_TRUE(levels.values.empty()) << "a handler ran inside the call";
    ASSERT_TRUE(PumpUntil([&] { return levels.values.size() + ads.values.size() == 2; }));

    EXPECT_TRUE(levels.errors.empty());
    EXPECT_TRUE(levels.values[0].Exists());
    EXPECT_EQ(levels.values[0].Key(), "all_levels");
    EXPECT_EQ(levels.Value(0), nlohmann::json::parse(R"({"levels":[{"levelNo":0}]})"));
    EXPECT_FALSE(ads.values[0].Exists());
    EXPECT_EQ(ads.values[0].RawJson(), "null");
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.accept, "application/json");
        EXPECT_EQ(request.auth, Token);
    }
}

// `arrange` scripts the same path anew for each case, and `messagePart` is just a fragment, so the
// rest of the message may change.
struct ReadFailureCase {
    const char* name;
    std::function<void(Testing::DatabaseTestServer&)> arrange;
    const char* messagePart;
};

// One database serves all the cases in turn, so a failed read must also leave the node readable
// for the next one.
TEST_F(RestDatabaseTest, ReadOnceReportsEveryFailureAsOneError) {
    // The oversized body is MaxBytes letters and two quotes, so two bytes over the bound. The
    // nested one is about 200,000 bytes of valid JSON, deep enough that a recursive walk could
    // exhaust the stack.
    const ReadFailureCase cases[] = {
        {"refused by the rules",
         [](auto& s) { s.Answer(LevelsPath, 401, R"({"error":"Permission denied"})"); }, "Permission denied"},
        {"server error", [](auto& s) { s.Answer(LevelsPath, 500, "oops"); }, "500"},
        {"not JSON", [](auto& s) { s.Answer(LevelsPath, 200, "{levels:"); }, "not JSON"},
        {"a body over the size bound",
         [](auto& s) { s.Answer(LevelsPath, 200, "\"" + std::string(Engine::Storage::JsonText::MaxBytes, 'x') + "\""); },
         "larger than"},
        {"nested 100,000 deep",
         [](auto& s) { s.Answer(LevelsPath, 200, std::string(100000, '[') + std::string(100000, ']')); },
         "nested deeper"},
        {"a server that never answers", [](auto& s) { s.Hang(LevelsPath); }, "no data"},
    };
    auto settings = Settings();
    // The server that never answers must be given up on well within the pump's two seconds.
    settings.stallTimeout = 300ms;
    Open(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(server);
        HeardFromServer heard;
        database->ReadOnce(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
        ASSERT_TRUE(PumpUntil([&] { return !heard.errors.empty(); }));
        // The wait above ends at the first error; this gives a second error or a stray value time
        // to arrive before they are counted.
        PumpFor(20ms);
        EXPECT_TRUE(heard.values.empty());
        ASSERT_EQ(heard.errors.size(), 1u);
        EXPECT_NE(heard.errors[0].find(c.messagePart), std::string::npos) << heard.errors[0];
        EXPECT_NE(heard.errors[0].find("all_levels.json"), std::string::npos) << heard.errors[0];
    }
}

TEST_F(RestDatabaseTest, ListenerGetsTheWholeNodeFirstAndAfterEveryChange) {
    server.Stream(LevelsPath, {PutEvent("/", R"({"levels":[{"n":1}],"name":"a"})")});
    Open();
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));

    // Index 1 is one past the end of the array, so the put has to extend the array with a second
    // element, not turn it into an object.
    server.Send(PutEvent("/levels/1", R"({"n":2})"));
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    // Its data is null too, but it is no put of null: taking it for one would wipe the node and
    // call the handler.
    server.Send("event: keep-alive\ndata: null\n\n");
    // Removes "name" and adds "extra" in one event, which must come out as one new value that
    // still holds both levels.
    server.Send(PatchEvent("/", R"({"name":null,"extra":true})"));
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 3; }));
    server.Send(PutEvent("/", "null"));
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 4; }));
    PumpFor(50ms);

    ASSERT_EQ(heard.values.size(), 4u) << "a keep-alive reached the handler";
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(heard.Value(0), nlohmann::json::parse(R"({"levels":[{"n":1}],"name":"a"})"));
    EXPECT_EQ(heard.Value(1), nlohmann::json::parse(R"({"levels":[{"n":1},{"n":2}],"name":"a"})"));
    EXPECT_EQ(heard.Value(2), nlohmann::json::parse(R"({"levels":[{"n":1},{"n":2}],"extra":true})"));
    EXPECT_FALSE(heard.values[3].Exists());
    EXPECT_EQ(heard.values[0].Key(), "all_levels");
    // All the changes came over one connection; a client that reconnected for each would also have
    // delivered the right values.
    ASSERT_EQ(StreamRequests(LevelsPath), 1u);
    EXPECT_EQ(server.Requests()[0].auth, Token);
}

TEST_F(RestDatabaseTest, ListenerFollowsATemporaryRedirect) {
    server.Redirect(LevelsPath, 307, "/shard/all_levels.json");
    server.Stream("/shard/all_levels.json", {PutEvent("/", "42")});
    Open();
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));
    EXPECT_EQ(heard.Value(0), 42);
    EXPECT_EQ(StreamRequests(LevelsPath), 1u);
    ASSERT_EQ(StreamRequests("/shard/all_levels.json"), 1u);
    // The redirect target names no token, so the client has to add it again to the second request.
    EXPECT_EQ(server.Requests().back().auth, Token);
}

// Each case ends in exactly one outcome: the value found at the target, or an error that says why
// the redirect was not followed.
TEST_F(RestDatabaseTest, ARedirectIsFollowedOnlyWhereTheFirstAddressCouldHaveGone) {
    struct RedirectCase {
        const char* name;
        std::string target;
        const char* messagePart;  // empty: the read is served
    };
    server.Answer("/shard/all_levels.json", 200, "7");
    // Leads to itself, so only a limit on the number of redirects can end the read.
    server.Redirect("/loop.json", 302, "/loop.json");
    const RedirectCase cases[] = {
        {"to a path of the same server", "/shard/all_levels.json", ""},
        {"to plain http on another machine", "http://127.0.0.2:1/all_levels.json", "plain http"},
        {"to another scheme", "ftp://127.0.0.1/all_levels.json", "only https"},
        {"with a name and password", "http://user:pw@127.0.0.1:1/all_levels.json", "no usable host"},
        {"round and round", "/loop.json", "more than 5 redirects"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Redirect(LevelsPath, 302, c.target);
        HeardFromServer heard;
        database->ReadOnce(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
        // Waits for the sum, so a case that ends the wrong way fails in the checks below at once
        // instead of using up the timeout.
        ASSERT_TRUE(PumpUntil([&] { return heard.values.size() + heard.errors.size() == 1; }));
        if (std::string(c.messagePart).empty()) {
            ASSERT_EQ(heard.values.size(), 1u);
            EXPECT_EQ(heard.Value(0), 7);
        } else {
            ASSERT_EQ(heard.errors.size(), 1u);
            EXPECT_NE(heard.errors[0].find(c.messagePart), std::string::npos) << heard.errors[0];
            // These messages describe the refused address, and the token must not show up with it.
            EXPECT_EQ(heard.errors[0].find("s3cr3t"), std::string::npos) << heard.errors[0];
        }
    }
}

TEST_F(RestDatabaseTest, AReadOfANodeAStreamKeepsIsAnsweredFromTheStreamWithoutADownload) {
    server.Stream(LevelsPath, {PutEvent("/", R"({"levels":[1]})")});
    // The download has a different value from the stream, so a read answered from the wrong source
    // shows in the result.
    server.AnswerReads(LevelsPath, R"({"levels":["from a download"]})");
    Open();
    HeardFromServer listened;
    HeardFromServer read;
    // The read is started from inside a value handler, so the database must accept calls while it
    // is delivering.
    database->Listen(DatabaseReference("all_levels"),
                     [&](const DataSnapshot& snapshot) {
                         listened.values.push_back(snapshot);
                         // As the game does: the news that the node changed sends it to read the node.
                         database->ReadOnce(DatabaseReference("all_levels"), read.OnValue(), read.OnError());
                     },
                     listened.OnError());
    ASSERT_TRUE(PumpUntil([&] { return read.values.size() == 1; }));
    server.Send(PatchEvent("/", R"({"name":"b"})"));
    ASSERT_TRUE(PumpUntil([&] { return read.values.size() == 2; }));

    EXPECT_EQ(read.Value(0), nlohmann::json::parse(R"({"levels":[1]})"));
    EXPECT_EQ(read.Value(1), nlohmann::json::parse(R"({"levels":[1],"name":"b"})"));
    EXPECT_EQ(read.values[1].Key(), "all_levels");
    EXPECT_EQ(server.Requests().size(), 1u) << "the node was downloaded besides its stream";
    // The bytes of the opening event and of the patch account for everything sent: both reads cost
    // the server nothing.
    EXPECT_EQ(server.BytesSent(), PutEvent("/", R"({"levels":[1]})").size() + PatchEvent("/", R"({"name":"b"})").size());

    // Another node, and the same node once its stream failed, are downloaded as before.
    server.AnswerReads("/ad_ids.json", "7");
    HeardFromServer other;
    database->ReadOnce(DatabaseReference("ad_ids"), other.OnValue(), other.OnError());
    ASSERT_TRUE(PumpUntil([&] { return other.values.size() == 1; }));
    EXPECT_EQ(other.Value(0), 7);
    server.Send("event: cancel\ndata: \"no access\"\n\n");
    // Reading before the error is heard could still be answered from the stream's copy, so the
    // order matters.
    ASSERT_TRUE(PumpUntil([&] { return listened.errors.size() == 1; }));
    HeardFromServer afterError;
    database->ReadOnce(DatabaseReference("all_levels"), afterError.OnValue(), afterError.OnError());
    ASSERT_TRUE(PumpUntil([&] { return afterError.values.size() == 1; }));
    EXPECT_EQ(afterError.Value(0), nlohmann::json::parse(R"({"levels":["from a download"]})"));
}

// A server that names its events and closes every stream: each stream opened again asks to go on
// from the last event, so the node is downloaded once, a change costs only itself, and after an
// error the listener starts over with the whole node.
TEST_F(RestDatabaseTest, AStreamOpenedAgainGoesOnFromTheLastEventWithoutASecondDownload) {
    const std::string levels = R"({"levels":[{"levelNo":0},{"levelNo":1}]})";
    // No blank line follows the id, so it belongs to the put and becomes the last event id once
    // that put is read.
    const std::string opening = "id: 1\n" + PutEvent("/", levels);
    const std::string change = "id: 2\n" + PutEvent("/levels/1", R"({"levelNo":5})");
    server.Stream(LevelsPath, {opening});
    // Every stream ends right after its opening, so the client keeps reconnecting without the test
    // having to drop anything.
    server.CloseStreamsAfterOpening(LevelsPath);
    // A client that comes back with id 1 has missed nothing and is sent nothing.
    server.Resume(LevelsPath, "1", "");
    auto settings = Settings();
    settings.firstRetryDelay = 10ms;
    settings.longestRetryDelay = 20ms;
    Open(settings);
    HeardFromServer heard;
    database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
    // Four requests are the first stream and at least three resumed ones, enough to show that the
    // id is kept over several reconnects.
    ASSERT_TRUE(PumpUntil([&] { return StreamRequests(LevelsPath) >= 4; }));

    ASSERT_EQ(heard.values.size(), 1u);
    EXPECT_EQ(heard.Value(0), nlohmann::json::parse(levels));
    EXPECT_TRUE(heard.errors.empty()) << heard.errors.front();
    EXPECT_EQ(server.BytesSent(), opening.size()) << "the node was downloaded again";
    const auto requests = server.Requests();
    EXPECT_EQ(requests.front().lastEventId, "") << "a first stream asks for the whole node";
    EXPECT_TRUE(std::all_of(requests.begin() + 1, requests.end(), [](const auto& r) { return r.lastEventId == "1"; }));

    // The node changes while the listener is between streams: the next one brings just the change.
    server.Resume(LevelsPath, "2", "");
    server.Resume(LevelsPath, "1", change);
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    EXPECT_EQ(heard.Value(1), nlohmann::json::parse(R"({"levels":[{"levelNo":0},{"levelNo":5}]})"));
    const std::size_t afterChange = server.Requests().size();
    // The value was heard before the count was taken, so the requests that come after it should
    // carry the new id.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() >= afterChange + 2; }));
    EXPECT_EQ(server.Requests().back().lastEventId, "2");
    EXPECT_EQ(server.BytesSent(), opening.size() + change.size());
    EXPECT_EQ(heard.values.size(), 2u);

    // A broken event: the copy may be wrong, so the next stream starts over with the whole node.
    server.Resume(LevelsPath, "2", "event: put\ndata: {not json\n\n");
    ASSERT_TRUE(PumpUntil([&] { return heard.errors.size() == 1 && heard.values.size() == 3; }));
    // The scripted opening still holds the first value, so starting over shows as levelNo 1 where
    // the copy had 5.
    EXPECT_EQ(heard.Value(2), nlohmann::json::parse(levels));
    const auto later = server.Requests();
    // The first request is skipped because it has no id either and would satisfy the check alone.
    EXPECT_TRUE(std::any_of(later.begin() + 1, later.end(), [](const auto& r) { return r.lastEventId.empty(); }))
        << "no stream started over";
}

TEST_F(RestDatabaseTest, ReadsOfANodeAskedForWhileOneRunsShareOneMoreRead) {
    server.Hang(LevelsPath);
    auto settings = Settings();
    settings.stallTimeout = 300ms;
    Open(settings);
    // Sized once and never grown: the handlers point at the elements, which would move if the
    // vector had to grow.
    std::vector<HeardFromServer> heard(50);
    for (auto& one : heard) database->ReadOnce(DatabaseReference("all_levels"), one.OnValue(), one.OnError());
    PumpFor(100ms);
    // After 100 ms the first read is still 200 ms from its stall, so a second request here would
    // mean that the reads do not wait for it.
    EXPECT_EQ(server.Requests().size(), 1u);

    // The first read stalls and fails; the other 49 share the read after it, which fails the same way.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& one : heard) {
            if (one.errors.empty()) return false;
        }
        return true;
    }, 5000ms));
    // Lets a third request or a second error appear before the counts are checked.
    PumpFor(50ms);
    EXPECT_EQ(server.Requests().size(), 2u);
    for (const auto& one : heard) {
        EXPECT_EQ(one.errors.size(), 1u);
        EXPECT_TRUE(one.values.empty());
    }
}

TEST_F(RestDatabaseTest, AFloodOfChangesKeepsAtMostOneValueWaitingForTheMainThread) {
    server.Stream(LevelsPath, {PutEvent("/", R"({"start":1})")});
    Open();
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));

    std::string flood;
    // Each patch adds its own key, so a lost one shows in the final size: "start" and 3000 keys
    // make 3001. The count stays below the 5000 changes at which a stream is dropped.
    for (int i = 0; i < 3000; ++i) flood += PatchEvent("/", "{\"k" + std::to_string(i) + "\":" + std::to_string(i) + "}");
    server.Send(flood);
    // The main thread is busy elsewhere for a while: the worker keeps replacing one waiting value.
    std::size_t mostPending = 0;
    // Sleeps about 500 ms without draining, some ten gaps of 50 ms, so a client that queued one
    // task per gap would reach far more than one.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(10ms);
        mostPending = std::max(mostPending, tasks.PendingCount());
    }
    // Exactly one: none would mean that nothing was handed on, and more would mean a backlog.
    EXPECT_EQ(mostPending, 1u);
    const auto pumpingFrom = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return heard.Value(heard.values.size() - 1).contains("k2999"); }, 10000ms));
    // Besides the first value and the one that waited, a worker still reading the flood (a slow or
    // busy machine) hands on at most one value a gap; a backlog would bring thousands.
    const auto gaps = (std::chrono::steady_clock::now() - pumpingFrom) / Settings().pacing.gap;
    // Whole gaps only: if pumping took 120 ms, that is 2 gaps and at most 5 values.
    EXPECT_LE(heard.values.size(), 3u + static_cast<std::size_t>(gaps));
    EXPECT_EQ(heard.Value(heard.values.size() - 1).size(), 3001u);
    EXPECT_TRUE(heard.errors.empty());
}

// Writes the same key each time, so the node stays small however many changes there are:
// PatchFlood(2) sets "k" to 0 and then to 1.
std::string PatchFlood(int count) {
    std::string flood;
    for (int i = 0; i < count; ++i) flood += PatchEvent("/", "{\"k\":" + std::to_string(i) + "}");
    return flood;
}

TEST_F(RestDatabaseTest, AStreamThatFloodsIsDroppedWithOneLineTheChangesHandedOnOncePerGap) {
    // The second opening is for the stream after the drop; its different value tells the two
    // streams apart.
    server.Stream(LevelsPath, {PutEvent("/", R"({"start":1})"), PutEvent("/", R"({"start":2})")});
    const auto settings = Settings();
    Open(settings);
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));

    // A server that sends changes as fast as it can, in batches, until the listener hangs up.
    const std::string batch = PatchFlood(1000);
    const auto floodStarted = std::chrono::steady_clock::now();
    // Stops as soon as the drop is logged. Six batches already pass the limit of 5000 changes if
    // they are read within its five seconds; the rest allow for a slow machine.
    for (int sent = 0; sent < 30 && FloodLines() == 0; ++sent) {
        server.Send(batch);
        PumpFor(10ms);
    }
    ASSERT_TRUE(PumpUntil([&] { return FloodLines() == 1; }, 10s));
    const double floodMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - floodStarted).count();
    // The next stream starts over with the node's whole value.
    ASSERT_TRUE(PumpUntil([&] { return heard.Value(heard.values.size() - 1) == nlohmann::json{{"start", 2}}; }, 10s));

    EXPECT_EQ(FloodLines(), 1u);
    EXPECT_TRUE(log.Contains("more than 5000 changes within 5000 ms"));
    EXPECT_EQ(StreamRequests(LevelsPath), 2u);
    EXPECT_TRUE(heard.errors.empty());
    // Thousands of changes, but the node went out at most once per gap of the flood (the opening value
    // and the one after the reconnect besides).
    EXPECT_LE(static_cast<double>(heard.values.size()), 3.0 + floodMs / settings.pacing.gap.count());
}

TEST_F(RestDatabaseTest, AServerThatFloodsEveryStreamIsAskedLessAndLessOften) {
    // The opening put and 6000 patches exceed the limit on every stream, so each connection ends
    // in a drop.
    server.Stream(LevelsPath, {PutEvent("/", R"({"start":1})") + PatchFlood(6000)});
    auto settings = Settings();
    // With the usual limit of 200 ms a growing delay would stop growing too soon to leave room
    // above the third wait.
    settings.longestRetryDelay = 400ms;
    Open(settings);
    HeardFromServer heard;
    const auto listening = std::chrono::steady_clock::now();
    database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
    // The fourth request comes after three waits. If a flood reset the delay, they would add up to
    // just 150 ms.
    ASSERT_TRUE(PumpUntil([&] { return StreamRequests(LevelsPath) == 4; }, 10s));
    // Waits of 50, 100 and 200 ms: a flood never counts as a stream that worked.
    EXPECT_GE(std::chrono::steady_clock::now() - listening, 350ms);
    // Three streams were dropped before the fourth was opened, and the fourth may have been
    // dropped by now as well.
    EXPECT_GE(FloodLines(), 3u);
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(RestDatabaseTest, ADroppedStreamConnectsAgainAndDeliversTheNextChange) {
    server.Stream(LevelsPath, {PutEvent("/", R"({"v":1})"), PutEvent("/", R"({"v":2})")});
    Open();
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));

    // The half-sent event must not count: its value would be 99.
    server.Send("event: put\ndata: {\"path\":\"/v\",\"data\":99");
    server.DropStreams();
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    PumpFor(50ms);

    ASSERT_EQ(heard.values.size(), 2u);
    EXPECT_EQ(heard.Value(1), nlohmann::json::parse(R"({"v":2})"));
    // A lost connection that is made again is not reported to the listener.
    EXPECT_TRUE(heard.errors.empty()) << heard.errors[0];
    EXPECT_EQ(StreamRequests(LevelsPath), 2u);
}

TEST_F(RestDatabaseTest, AStreamSilentForTheStallTimeCountsAsDroppedAndConnectsAgain) {
    server.Stream(LevelsPath, {PutEvent("/", "1"), PutEvent("/", "2")}, true);
    auto settings = Settings();
    settings.stallTimeout = 300ms;
    Open(settings);
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));
    const auto heardFirst = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    // Less than the 300 ms stall time, because the clock starts when the main thread hears the
    // value, a little after the bytes arrived.
    EXPECT_GE(std::chrono::steady_clock::now() - heardFirst, 250ms);
    EXPECT_EQ(heard.Value(1), 2);
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(StreamRequests(LevelsPath), 2u);
}

TEST_F(RestDatabaseTest, TheServersRetryTimeSetsTheWaitBeforeConnectingAgain) {
    // The retry field asks for 600 ms, far above the first delay of 50 ms, so the wait shows which
    // of the two was used.
    server.Stream(LevelsPath, {"retry: 600\n\n" + PutEvent("/", "1"), PutEvent("/", "2")});
    auto settings = Settings();
    // The usual longest delay of 200 ms is below the 600 ms the server asks for.
    settings.longestRetryDelay = 2s;
    Open(settings);
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));
    const auto dropped = std::chrono::steady_clock::now();
    server.DropStreams();
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - dropped, 550ms);
}

TEST_F(RestDatabaseTest, AMalformedEventIsAnErrorAndAFreshStreamBringsTheValueAgain) {
    server.Stream(LevelsPath, {PutEvent("/", "7")});
    Open();
    HeardFromServer heard;
    ASSERT_TRUE(ListenUntilFirstValue(heard));

    // Unlike a stream cut off midway, this event is completed by its blank line, so its broken
    // JSON counts as an error.
    server.Send("event: put\ndata: {\"path\":\"/\",\"data\":\n\n");
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 2; }));
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_NE(heard.errors[0].find("not JSON"), std::string::npos) << heard.errors[0];
    // The value is delivered again though it equals the first: a fresh stream's opening is handed
    // on without comparing.
    EXPECT_EQ(heard.Value(1), 7);
    EXPECT_EQ(StreamRequests(LevelsPath), 2u);
}

// `event` is the complete text sent down an open stream, the closing blank line included.
struct StreamErrorCase {
    const char* name;
    std::string event;
    const char* messagePart;
};

TEST_F(RestDatabaseTest, ServerEndingsAndOversizedEventsReachTheErrorHandler) {
    // The last case has a tiny value; just its path is deep, so the limit has to cover paths as
    // well as the JSON nested in an event.
    const StreamErrorCase cases[] = {
        {"cancel", "event: cancel\ndata: \"Permission denied\"\n\n", "Permission denied"},
        {"auth_revoked", "event: auth_revoked\ndata: \"credential is no longer valid\"\n\n", "no longer valid"},
        {"an event over the size bound",
         PutEvent("/", "\"" + std::string(Engine::Storage::JsonText::MaxBytes, 'x') + "\""), "larger than"},
        {"a put nested 100,000 deep",
         PutEvent("/", std::string(100000, '[') + std::string(100000, ']')), "nested deeper"},
        {"a put at a path of 100,000 segments", PutEvent(ManySegments(100000), "1"), "deeper than 64"},
    };
    server.Stream(LevelsPath, {PutEvent("/", "1")});
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeardFromServer heard;
        const auto id = database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
        // Waits for one open stream as well as the value, so that the event sent next has a stream
        // to arrive on.
        ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 1 && server.OpenStreams() == 1; }));
        server.Send(c.event);
        ASSERT_TRUE(PumpUntil([&] { return !heard.errors.empty(); }));
        EXPECT_NE(heard.errors[0].find(c.messagePart), std::string::npos) << heard.errors[0];
        // Must come before `heard` goes at the end of this round, since the handlers point at it.
        database->Unlisten(id);
        // Otherwise the next case could count this stream as its own.
        ASSERT_TRUE(PumpUntil([&] { return server.OpenStreams() == 0; }));
    }
}

TEST_F(RestDatabaseTest, AListenerWhoseServerNeverAnswersReportsItAndTriesAgain) {
    server.Hang(LevelsPath);
    auto settings = Settings();
    settings.stallTimeout = 200ms;
    Open(settings);
    HeardFromServer heard;
    database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
    // The second error proves that the client tried again. It is due after about 450 ms: two
    // stalls of 200 ms and a delay of 50 ms between them.
    ASSERT_TRUE(PumpUntil([&] { return heard.errors.size() >= 2; }));
    EXPECT_TRUE(heard.values.empty());
    EXPECT_NE(heard.errors[0].find("no data"), std::string::npos) << heard.errors[0];
    EXPECT_GE(StreamRequests(LevelsPath), 2u);
}

TEST_F(RestDatabaseTest, TheTokenReachesTheServerButNoLogLineOrErrorMessage) {
    // The server repeats the token in its own error text, once encoded and once plain, so passing
    // that text on unchanged would give it away in either form.
    server.Answer(LevelsPath, 401, "{\"error\":\"no access for /all_levels.json?auth=" + EncodedToken + " (" + Token + ")\"}");
    server.Hang("/ad_ids.json");
    auto settings = Settings();
    settings.stallTimeout = 200ms;
    Open(settings);
    HeardFromServer read;
    HeardFromServer listened;
    database->ReadOnce(DatabaseReference("all_levels"), read.OnValue(), read.OnError());
    database->Listen(DatabaseReference("ad_ids"), listened.OnValue(), listened.OnError());
    ASSERT_TRUE(PumpUntil([&] { return !read.errors.empty() && !listened.errors.empty(); }));
    // Ends the workers before the log is read, so that no line is added after the check.
    database.reset();

    ASSERT_FALSE(server.Requests().empty());
    for (const auto& request : server.Requests()) EXPECT_EQ(request.auth, Token);
    std::vector<std::string> texts = {read.errors[0], listened.errors[0]};
    for (const auto& line : log.Lines()) texts.push_back(line.text);
    bool mentionsTheNode = false;
    for (const auto& text : texts) {
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        mentionsTheNode = mentionsTheNode || text.find("all_levels.json") != std::string::npos;
    }
    // Guards against an empty pass: at least one of the texts searched must be about the node
    // whose error held the token.
    EXPECT_TRUE(mentionsTheNode);
}

TEST_F(RestDatabaseTest, NoHandlerRunsAfterUnlistenEvenForAChangeAlreadyQueued) {
    server.Stream(LevelsPath, {PutEvent("/", "1")});
    Open();
    HeardFromServer heard;
    const auto id = database->Listen(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
    ASSERT_TRUE(PumpUntil([&] { return heard.values.size() == 1; }));

    server.Send(PutEvent("/", "2"));
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (tasks.PendingCount() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // The change is now in the queue but has not run, which is the state the test needs.
    ASSERT_EQ(tasks.PendingCount(), 1u);
    database->Unlisten(id);
    // Ending a listener that has already ended must do nothing.
    database->Unlisten(id);
    server.Send(PutEvent("/", "3"));
    PumpFor(100ms);

    EXPECT_EQ(heard.values.size(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return server.OpenStreams() == 0; }));
}

TEST_F(RestDatabaseTest, DestroyingTheDatabaseStopsItsWorkersAndDropsQueuedHandlers) {
    server.Stream(LevelsPath, {PutEvent("/", "1")});
    server.Answer("/ad_ids.json", 200, "{}");
    server.Hang("/slow.json");
    Open();
    HeardFromServer listened;
    HeardFromServer read;
    HeardFromServer slow;
    database->Listen(DatabaseReference("all_levels"), listened.OnValue(), listened.OnError());
    database->ReadOnce(DatabaseReference("ad_ids"), read.OnValue(), read.OnError());
    database->ReadOnce(DatabaseReference("slow"), slow.OnValue(), slow.OnError());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (tasks.PendingCount() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // One task each for the listener and the finished read; the read that hangs has none. Nothing
    // has been drained yet, so no handler has run.
    ASSERT_EQ(tasks.PendingCount(), 2u);

    const auto destroying = std::chrono::steady_clock::now();
    database.reset();
    // Well under the stall time of 2 s, so waiting for the hanging read to stall would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - destroying, 500ms) << "a transfer was not stopped";
    // The queue outlives the database and may still hold both tasks; draining them now must call
    // no handler.
    PumpFor(50ms);
    EXPECT_TRUE(listened.values.empty());
    EXPECT_TRUE(read.values.empty());
    EXPECT_TRUE(slow.values.empty() && slow.errors.empty());
    EXPECT_TRUE(PumpUntil([&] { return server.OpenStreams() == 0; }));
}

TEST(RestDatabaseCertificateTest, AServerWithACertificateNobodyTrustsIsNotRead) {
    // Found from the place of this source file, not from the working directory.
    const auto data = std::filesystem::path(__FILE__).parent_path() / "Data";
    Engine::LogCapture log;
    // Given a certificate and its key, the server speaks TLS, and its base address changes to
    // match.
    Testing::DatabaseTestServer server((data / "untrusted_database_cert.pem").string(),
                                       (data / "untrusted_database_key.pem").string());
    server.Answer(LevelsPath, 200, "{}");
    Engine::MainThreadQueue tasks;
    RestDatabaseSettings settings;
    settings.baseUrl = server.BaseUrl();
    std::string problem;
    auto database = RestDatabase::Create(settings, tasks, problem);
    ASSERT_NE(database, nullptr) << problem;
    HeardFromServer heard;
    database->ReadOnce(DatabaseReference("all_levels"), heard.OnValue(), heard.OnError());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // Ends on a value too, so a client that accepts the certificate fails the checks at once.
    while (heard.errors.empty() && heard.values.empty() && std::chrono::steady_clock::now() < deadline) {
        tasks.Drain();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(heard.values.empty());
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_NE(heard.errors[0].find("certificate"), std::string::npos) << heard.errors[0];
}

// The refusal comes from Create, before a worker could send the token unencrypted. The reason must
// name https and leave the token out.
TEST_F(RestDatabaseTest, CreateRefusesAPlainHttpAddressOfAnotherMachine) {
    auto settings = Settings();
    settings.baseUrl = "http://tenshot.example.com";
    std::string problem;
    EXPECT_EQ(RestDatabase::Create(settings, tasks, problem), nullptr);
    EXPECT_NE(problem.find("https"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("s3cr3t"), std::string::npos);
}

}  // namespace
}  // namespace Services::Database
