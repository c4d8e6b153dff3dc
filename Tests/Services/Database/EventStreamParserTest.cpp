#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Services/Database/EventStreamParser.h"

namespace Services::Database {
namespace {

using Kind = StreamEvent::Kind;

// A chunk that stands for a dropped connection: the parser is reset there.
const std::string Drop = "<drop>";

struct ExpectedEvent {
    Kind kind;
    std::string path;
    std::string dataJson;  // compared as JSON; empty for events without data
    std::string message;   // a part of the message; empty when not checked
};

struct ParserCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<ExpectedEvent> expected;
};

std::vector<std::string> OneByteAtATime(const std::string& text) {
    std::vector<std::string> chunks;
    for (const char c : text) chunks.emplace_back(1, c);
    return chunks;
}

const std::string RootPut = "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1,\"b\":[2,3]}}\n\n";

std::vector<StreamEvent> FeedAll(EventStreamParser& parser, const std::vector<std::string>& chunks) {
    std::vector<StreamEvent> events;
    for (const auto& chunk : chunks) {
        if (chunk == Drop) {
            parser.Reset();
            continue;
        }
        for (auto& event : parser.Feed(chunk)) events.push_back(std::move(event));
    }
    return events;
}

void ExpectEvents(const std::vector<StreamEvent>& events, const std::vector<ExpectedEvent>& expected) {
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].path, expected[i].path);
        if (!expected[i].dataJson.empty()) {
            EXPECT_EQ(events[i].data, nlohmann::json::parse(expected[i].dataJson));
        }
        if (!expected[i].message.empty()) {
            EXPECT_NE(events[i].message.find(expected[i].message), std::string::npos) << events[i].message;
        }
    }
}

TEST(EventStreamParserTest, TurnsStreamTextIntoDatabaseEvents) {
    const ParserCase cases[] = {
        {"put at the node", {RootPut}, {{Kind::Put, "/", R"({"a":1,"b":[2,3]})", ""}}},
        {"put of null at a child",
         {"event: put\ndata: {\"path\":\"/a/b\",\"data\":null}\n\n"},
         {{Kind::Put, "/a/b", "null", ""}}},
        {"patch at a child",
         {"event: patch\ndata: {\"path\":\"/levels\",\"data\":{\"0\":5,\"x\":null}}\n\n"},
         {{Kind::Patch, "/levels", R"({"0":5,"x":null})", ""}}},
        {"keep-alive", {"event: keep-alive\ndata: null\n\n"}, {{Kind::KeepAlive, "", "", ""}}},
        {"cancel with a reason",
         {"event: cancel\ndata: \"Permission denied\"\n\n"},
         {{Kind::Cancel, "", "", "Permission denied"}}},
        {"cancel without a reason", {"event: cancel\ndata: null\n\n"}, {{Kind::Cancel, "", "", "cancelled"}}},
        {"auth_revoked",
         {"event: auth_revoked\ndata: \"credential is no longer valid\"\n\n"},
         {{Kind::AuthRevoked, "", "", "no longer valid"}}},
        {"an event of a kind nobody uses", {"event: message\ndata: hello\n\n"}, {{Kind::Other, "", "", ""}}},
        {"an event split into single bytes", OneByteAtATime(RootPut), {{Kind::Put, "/", R"({"a":1,"b":[2,3]})", ""}}},
        {"CRLF endings with CR and LF in different chunks",
         {"event: put\r", "\ndata: {\"path\":\"/\",\"data\":7}\r", "\n\r", "\n"},
         {{Kind::Put, "/", "7", ""}}},
        {"bare CR endings", {"event: put\rdata: {\"path\":\"/\",\"data\":8}\r\r"}, {{Kind::Put, "/", "8", ""}}},
        {"two events in one chunk, a comment between",
         {RootPut + ": still here\n\nevent: keep-alive\ndata: null\n\n"},
         {{Kind::Put, "/", R"({"a":1,"b":[2,3]})", ""}, {Kind::KeepAlive, "", "", ""}}},
        {"data over several lines",
         {"event: put\ndata: {\"path\":\"/\",\ndata: \"data\":2}\n\n"},
         {{Kind::Put, "/", "2", ""}}},
        {"nothing until the blank line", {"event: put\ndata: {\"path\":\"/\",\"data\":1}\n"}, {}},
        {"a partial event at a drop is discarded",
         {"event: put\ndata: {\"path\":\"/\",\"da", Drop, "ta\":9}\n\n", RootPut},
         {{Kind::Put, "/", R"({"a":1,"b":[2,3]})", ""}}},
        {"a finished line of a partial event at a drop is discarded",
         {"event: put\ndata: {\"path\":\"/\",\"data\":3}\n", Drop, "\n", RootPut},
         {{Kind::Put, "/", R"({"a":1,"b":[2,3]})", ""}}},
        {"put whose data is not JSON", {"event: put\ndata: {not json\n\n"}, {{Kind::Malformed, "", "", "not JSON"}}},
        {"put whose data nests 100,000 deep",
         {"event: put\ndata: {\"path\":\"/\",\"data\":" + std::string(100000, '[') + std::string(100000, ']') + "}\n\n"},
         {{Kind::Malformed, "", "", "nested deeper than 64"}}},
        {"put with a number out of range",
         {"event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1e400,\"b\":2}}\n\n"},
         {{Kind::Put, "/", R"({"a":null,"b":2})", ""}}},
        {"put without a path", {"event: put\ndata: {\"data\":1}\n\n"}, {{Kind::Malformed, "", "", "path"}}},
        {"put with a relative path",
         {"event: put\ndata: {\"path\":\"a\",\"data\":1}\n\n"},
         {{Kind::Malformed, "", "", "path"}}},
        {"patch whose data is not an object",
         {"event: patch\ndata: {\"path\":\"/\",\"data\":[1]}\n\n"},
         {{Kind::Malformed, "", "", "not an object"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventStreamParser parser;
        ExpectEvents(FeedAll(parser, c.chunks), c.expected);
    }
}

TEST(EventStreamParserTest, AnOversizedEventIsMalformedAndSilencesTheStreamUntilReset) {
    EventStreamParser parser(64);
    const std::string big = "event: put\ndata: {\"path\":\"/\",\"data\":\"" + std::string(100, 'x') + "\"}\n\n";
    ExpectEvents(parser.Feed(big.substr(0, 50)), {});
    ExpectEvents(parser.Feed(big.substr(50)), {{Kind::Malformed, "", "", "larger than 64"}});
    ExpectEvents(parser.Feed("event: keep-alive\ndata: null\n\n"), {});
    parser.Reset();
    ExpectEvents(parser.Feed("event: keep-alive\ndata: null\n\n"), {{Kind::KeepAlive, "", "", ""}});
}

TEST(EventStreamParserTest, RetryFieldSetsTheReconnectionTimeAndOutlivesReset) {
    EventStreamParser parser;
    EXPECT_FALSE(parser.RetryTime().has_value());
    parser.Feed("retry: soon\n\n");
    EXPECT_FALSE(parser.RetryTime().has_value());
    parser.Feed("retry: 2500\n\n");
    ASSERT_TRUE(parser.RetryTime().has_value());
    EXPECT_EQ(parser.RetryTime()->count(), 2500);
    parser.Reset();
    parser.Feed("retry: -5\n\n");
    ASSERT_TRUE(parser.RetryTime().has_value());
    EXPECT_EQ(parser.RetryTime()->count(), 2500);
}

}  // namespace
}  // namespace Services::Database
