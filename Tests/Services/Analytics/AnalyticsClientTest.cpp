/*
 * Checks an AnalyticsClient from both ends: the event file in a temporary folder and the requests
 * that reach a loopback HTTP server. Each logged event is appended to the file, and with an
 * accepted collector address it is also kept in memory until a batch is delivered. Tests choose
 * the batch size and the interval so that the trigger under test is the one that can fire. Sending
 * happens in the background, so they wait with a deadline before they compare the two ends.
 */
#include "Services/Analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Analytics/LoopbackHttpServer.h"

namespace Services::Analytics {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Expected in the Authorization header and searched for in the log, so it has to be a text that no
// log line would contain by chance.
constexpr const char* Key = "collector-secret-4711";

// 2024-03-09T17:05:42.118Z
const Timestamp::TimePoint Moment{std::chrono::milliseconds(1'710'003'942'118)};

// Parsing throws on a line that is not complete JSON, so an event broken over two lines fails the
// test. A file that cannot be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
}

// Every event the collector accepted, in the order the requests came.
std::vector<json> AcceptedEvents(const std::vector<Testing::LoopbackHttpServer::Request>& requests) {
    std::vector<json> events;
    for (const auto& request : requests) {
        // Events of a refused request are posted again later; counting them here would list them
        // twice.
        if (request.status != 200) continue;
        for (const auto& event : json::parse(request.body)) events.push_back(event);
    }
    return events;
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    std::filesystem::path EventFile() const { return folder.Path() / std::string(AnalyticsClient::DefaultFileName); }

    std::unique_ptr<AnalyticsClient> MakeClient(std::size_t batchSize, std::chrono::milliseconds interval) {
        CollectorSettings settings{server.Url("/collect"), Key, batchSize, interval};
        // The clock reads the member at each call, so a test moves time by changing it.
        return std::make_unique<AnalyticsClient>(EventFile(), settings, [this] { return now; });
    }

    // The fixture's members outlive the clients made in a test body, so a client that sends while
    // it is destroyed still finds the server and the folder.
    Testing::TemporaryFolder folder;
    Testing::LoopbackHttpServer server;
    Timestamp::TimePoint now = Moment;
};

TEST_F(AnalyticsClientTest, EveryEventIsAppendedAsOneJsonLineWithItsUtcTime) {
    {
        // The inner scope closes the file, so this line is on disk before the client opens it.
        // Finding it again later proves that the client appends.
        std::ofstream earlier(EventFile());
        earlier << R"({"name":"from_last_run","parameters":{},"time":"2024-03-08T10:00:00.000Z"})" << '\n';
    }
    // Empty settings name no collector, so the client only writes the file.
    AnalyticsClient client(EventFile(), {}, [this] { return now; });
    client.LogEvent("level_start", {{"level", 3}});
    // 61.005 s turn 17:05:42.118 into 17:06:43.123, which carries over in milliseconds, seconds
    // and minutes.
    now += 61'005ms;
    // Five billion does not fit in 32 bits, so a narrower parameter type would show up here.
    client.LogEvent("On_Lose_Remaining_Number_Count", {{"LevelNo_12", 5'000'000'000}});

    const std::vector<json> expected{
        json::parse(R"({"name":"from_last_run","parameters":{},"time":"2024-03-08T10:00:00.000Z"})"),
        json::parse(R"({"name":"level_start","parameters":{"level":3},"time":"2024-03-09T17:05:42.118Z"})"),
        json::parse(R"({"name":"On_Lose_Remaining_Number_Count","parameters":{"LevelNo_12":5000000000},
                        "time":"2024-03-09T17:06:43.123Z"})")};
    EXPECT_EQ(ReadLines(EventFile()), expected);
    EXPECT_FALSE(client.IsSending());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AnalyticsClientTest, AFullBatchIsPostedAsAJsonArrayWithTheKey) {
    // With an interval of an hour, only the third event can set off the request.
    auto client = MakeClient(3, 1h);
    client->LogEvent("level_start", {{"level", 0}});
    client->LogEvent("level_end", {{"level", 0}});
    ASSERT_FALSE(server.WaitForRequests(1, 100ms)) << "a batch went out before it was full";
    client->LogEvent("On_Lose_Remaining_Number_Count", {{"LevelNo_0", 17}});

    ASSERT_TRUE(server.WaitForRequests(1));
    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect");
    EXPECT_EQ(request.authorization, std::string("Bearer ") + Key);
    EXPECT_EQ(request.contentType, "application/json");
    // The body must be an array of the same objects as the file's lines, in the same order.
    EXPECT_EQ(json::parse(request.body), json(ReadLines(EventFile())));
}

TEST_F(AnalyticsClientTest, WaitingEventsGoOutWhenTheIntervalHasPassed) {
    // One event cannot fill a batch of 100, so the 50 ms interval has to send it.
    auto client = MakeClient(100, 50ms);
    client->LogEvent("level_up", {{"level", 4}});

    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(AcceptedEvents(server.Requests()), ReadLines(EventFile()));
}

TEST_F(AnalyticsClientTest, AFailedSendKeepsItsEventsForTheNextBatch) {
    Engine::LogCapture log;
    server.SetStatus(503);
    auto client = MakeClient(2, 50ms);
    client->LogEvent("level_start", {{"level", 1}});
    client->LogEvent("level_end", {{"level", 1}});
    // The second request is the retry. Both were answered with 503, so the two events must still
    // be kept.
    ASSERT_TRUE(server.WaitForRequests(2)) << "the failed batch was not tried again";
    EXPECT_EQ(client->KeptEventCount(), 2u);

    server.SetStatus(200);
    client->LogEvent("level_up", {{"level", 2}});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits for the client's own count, not for a request: a request is recorded before the client
    // has its answer and lets go of the events.
    while (client->KeptEventCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }

    ASSERT_EQ(client->KeptEventCount(), 0u);
    // Equality with the file shows that the retried events arrived once each and ahead of the
    // later one.
    EXPECT_EQ(AcceptedEvents(server.Requests()), ReadLines(EventFile()));
    EXPECT_TRUE(log.Contains("sending failed"));
    EXPECT_TRUE(log.Contains("HTTP 503"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(Key), std::string::npos) << line.text;
}

TEST_F(AnalyticsClientTest, BeyondTheCapTheOldestEventsAreDroppedAndThatIsLoggedOnce) {
    Engine::LogCapture log;
    constexpr int Logged = static_cast<int>(AnalyticsClient::MaxKeptEvents) + 5;
    // The batch size is twice the cap and the interval an hour, so nothing leaves while the events
    // pile up.
    auto client = MakeClient(AnalyticsClient::MaxKeptEvents * 2, 1h);
    for (int index = 0; index < Logged; ++index) client->LogEvent("shot", {{"index", index}});
    EXPECT_EQ(client->KeptEventCount(), AnalyticsClient::MaxKeptEvents);

    client->Flush();
    // The division rounds down, so the cap has to be a multiple of the request limit; otherwise
    // the wait would end before the last, smaller request.
    const std::size_t requestsNeeded = AnalyticsClient::MaxKeptEvents / AnalyticsClient::MaxEventsPerRequest;
    ASSERT_TRUE(server.WaitForRequests(requestsNeeded, 20s));

    const auto accepted = AcceptedEvents(server.Requests());
    ASSERT_EQ(accepted.size(), AnalyticsClient::MaxKeptEvents);
    for (std::size_t position = 0; position < accepted.size(); ++position) {
        // Five more events than the cap were logged, so indices 0 to 4 are dropped and position 0
        // holds index 5.
        ASSERT_EQ(accepted[position]["parameters"]["index"], static_cast<int>(position) + 5) << position;
    }
    int dropLines = 0;
    for (const auto& line : log.Lines()) dropLines += line.text.find("dropping the oldest") != std::string::npos;
    EXPECT_EQ(dropLines, 1);
    EXPECT_EQ(ReadLines(EventFile()).size(), static_cast<std::size_t>(Logged)) << "the file keeps every event";
}

TEST_F(AnalyticsClientTest, ShuttingDownSendsWhatIsWaiting) {
    auto client = MakeClient(100, 1h);
    client->LogEvent("level_start", {{"level", 9}});
    // The destructor must finish sending before it returns, since the check below does not wait.
    client.reset();

    EXPECT_EQ(AcceptedEvents(server.Requests()), ReadLines(EventFile()));
}

TEST_F(AnalyticsClientTest, ACollectorWhoseCertificateIsNotTrustedGetsNothing) {
    // The certificate files are found relative to this source file, so the Data folder has to stay
    // beside it.
    const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "Data";
    Testing::LoopbackHttpServer untrusted(Testing::LoopbackHttpServer::Certificate{
        (data / "untrusted_collector_cert.pem").string(), (data / "untrusted_collector_key.pem").string()});
    Engine::LogCapture log;
    AnalyticsClient client(EventFile(), {untrusted.Url("/collect"), Key, 1, 1h});
    client.LogEvent("level_start", {{"level", 0}});

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // No request is recorded when the handshake fails, so the log line is the sign that the
    // attempt is over.
    while (!log.Contains("sending failed") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(log.Contains("sending failed"));
    EXPECT_TRUE(untrusted.Requests().empty());
    EXPECT_EQ(client.KeptEventCount(), 1u);
}

TEST_F(AnalyticsClientTest, AnAddressThatIsNotAllowedLeavesTheEventsInTheFileOnly) {
    Engine::LogCapture log;
    AnalyticsClient client(EventFile(), {"http://collector.example.com/events", Key, 1, 10ms});
    client.LogEvent("level_start", {{"level", 0}});

    EXPECT_FALSE(client.IsSending());
    // With a refused address nothing will ever be sent, so events are not kept in memory either.
    EXPECT_EQ(client.KeptEventCount(), 0u);
    EXPECT_EQ(ReadLines(EventFile()).size(), 1u);
    EXPECT_TRUE(log.Contains("use https"));
}

}  // namespace
}  // namespace Services::Analytics
