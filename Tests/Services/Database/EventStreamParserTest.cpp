/*
 * Feeds pieces of event-stream text to an EventStreamParser and checks the events it hands back:
 * kind, path, data and message. Most tests are tables that use a fresh parser for each case, with
 * FeedAll joining the events of all chunks and ExpectEvents comparing them. The rest follow what
 * one parser remembers between calls. Reset stands for a dropped connection: it throws away a
 * half-read event and ends the silence after an oversized one, but keeps the retry time and the
 * last event id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Services/Database/EventStreamParser.h"

namespace Services::Database {
namespace {

using Kind = StreamEvent::Kind;

// A chunk that stands for a dropped connection: the parser is reset there.
const std::string Drop = "<drop>";

// Kind and path are compared for every event, so an event that carries no path is listed with an
// empty one. The other two fields are skipped when empty; a data value of null is written as
// "null" and is therefore still checked.
struct ExpectedEvent {
    Kind kind;
    std::string path;
    std::string dataJson;  // compared as JSON; empty for events without data
    std::string message;   // a part of the message; empty when not checked
};

// The chunks go in order to one parser, and the expected list covers all of them together. A case
// can therefore say which events come out and in what order, but not which chunk completed them.
struct ParserCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<ExpectedEvent> expected;
};

// Turns "ab" into {"a", "b"}, so each byte gets its own Feed call and every field name, line end
// and JSON token is cut at every possible place.
std::vector<std::string> OneByteAtATime(const std::string& text) {
    std::vector<std::string> chunks;
    for (const char c : text) chunks.emplace_back(1, c);
    return chunks;
}

// Ends with the blank line that completes an event, so it can be fed alone, put in front of other
// text, or sent after a drop to show that the parser works again.
const std::string RootPut = "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1,\"b\":[2,3]}}\n\n";

// The parser belongs to the caller and keeps its state afterwards; only the events are gathered
// here, in the order they came.
std::vector<StreamEvent> FeedAll(EventStreamParser& parser, const std::vector<std::string>& chunks) {
    std::vector<StreamEvent> events;
    for (const auto& chunk : chunks) {
        // The marker is matched by its text and never reaches Feed.
        if (chunk == Drop) {
            parser.Reset();
            continue;
        }
        // A chunk may give no event, as when it ends in the middle of a line, or several, as when
        // two events arrive together, so results are appended and not paired with chunks.
        for (auto& event : parser.Feed(chunk)) events.push_back(std::move(event));
    }
    return events;
}

// A failed size check leaves only this helper, which keeps the loop from indexing past the shorter
// list; the calling test goes on with its next step.
void ExpectEvents(const std::vector<StreamEvent>& events, const std::vector<ExpectedEvent>& expected) {
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].path, expected[i].path);
        // Both sides are compared as parsed JSON, so the order of members and the spacing do not
        // matter here. The test of whole nodes further down is the one that checks the exact text.
        if (!expected[i].dataJson.empty()) {
            // A whole node that needs no cleaning comes as its text, anything else as a tree.
            const nlohmann::json data = events[i].wholeText ? nlohmann::json::parse(*events[i].wholeText) : events[i].data;
            EXPECT_EQ(data, nlohmann::json::parse(expected[i].dataJson));
        }
        if (!expected[i].message.empty()) {
            EXPECT_NE(events[i].message.find(expected[i].message), std::string::npos) << events[i].message;
        }
    }
}

// The kinds show what each event must carry: put and patch need a path that starts with a slash,
// and patch data must be an object. An event that breaks these rules comes out as Malformed with a
// reason and is not dropped in silence. A number out of range is milder: 1e400 becomes null and
// its neighbour "b" keeps the value 2.
TEST(EventStreamParserTest, TurnsStreamTextIntoDatabaseEvents) {
    // In the CRLF case a CR at the end of one chunk already ends the line, so the LF that opens
    // the next must not count as a blank line, or the put would end before its data. Data lines
    // are joined with a line break, which JSON accepts between tokens. After a drop, the rest of
    // the old event has to give nothing: "ta":9} is no known field, and a lone line break ends an
    // event that has no data.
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
        // A new parser for each case, because text left over from a case that ends in mid-event
        // would run into the next one.
        EventStreamParser parser;
        ExpectEvents(FeedAll(parser, c.chunks), c.expected);
    }
}

TEST(EventStreamParserTest, AnOversizedEventIsMalformedAndSilencesTheStreamUntilReset) {
    // The bound is 64 bytes. The first 50 bytes of the 141-byte event stay under it and give
    // nothing yet; the remaining 91 go past it and give one Malformed event.
    EventStreamParser parser(64);
    const std::string big = "event: put\ndata: {\"path\":\"/\",\"data\":\"" + std::string(100, 'x') + "\"}\n\n";
    ExpectEvents(parser.Feed(big.substr(0, 50)), {});
    ExpectEvents(parser.Feed(big.substr(50)), {{Kind::Malformed, "", "", "larger than 64"}});
    // This event is only 30 bytes long, so it is held back by the earlier overflow and not by its
    // own size. The same text gets through once Reset has been called.
    ExpectEvents(parser.Feed("event: keep-alive\ndata: null\n\n"), {});
    parser.Reset();
    ExpectEvents(parser.Feed("event: keep-alive\ndata: null\n\n"), {{Kind::KeepAlive, "", "", ""}});
}

TEST(EventStreamParserTest, RetryFieldSetsTheReconnectionTimeAndOutlivesReset) {
    EventStreamParser parser;
    EXPECT_FALSE(parser.RetryTime().has_value());
    // A value that is not a number is ignored, so the time stays unset and does not become zero.
    parser.Feed("retry: soon\n\n");
    EXPECT_FALSE(parser.RetryTime().has_value());
    parser.Feed("retry: 2500\n\n");
    ASSERT_TRUE(parser.RetryTime().has_value());
    EXPECT_EQ(parser.RetryTime()->count(), 2500);
    // The reset sits between the good value and the bad one, so the last check proves two things:
    // 2500 outlives the drop, and -5 does not replace it.
    parser.Reset();
    parser.Feed("retry: -5\n\n");
    ASSERT_TRUE(parser.RetryTime().has_value());
    EXPECT_EQ(parser.RetryTime()->count(), 2500);
}

// A node is held as the text it came in only when no reader would change it; everything else is read
// into a tree, where the node's rules clean it.
TEST(EventStreamParserTest, AWholeNodeComesAsItsOwnTextOnlyWhenItNeedsNoCleaning) {
    struct TextCase {
        const char* name;
        std::string body;
        const char* expectedText;  // nullptr: read into a tree
        const char* expectedData;  // the value either way
    };
    const TextCase cases[] = {
        {"a clean node, kept byte for byte", R"({"path":"/","data": {"a" : [1, "}]\"", {"b":true}]}})",
         R"({"a" : [1, "}]\"", {"b":true}]})", R"({"a":[1,"}]\"",{"b":true}]})"},
        {"data before the path", R"({"data":[1,2],"path":"/"})", "[1,2]", "[1,2]"},
        {"a string at the node", R"({"path":"/","data":"x"})", R"("x")", R"("x")"},
        {"a null inside", R"({"path":"/","data":{"a":null,"b":1}})", nullptr, R"({"a":null,"b":1})"},
        {"an empty object inside", R"({"path":"/","data":{"a":{},"b":1}})", nullptr, R"({"a":{},"b":1})"},
        {"an empty array inside", R"({"path":"/","data":[[],1]})", nullptr, "[[],1]"},
        {"the node removed", R"({"path":"/","data":null})", nullptr, "null"},
        {"a number out of range", R"({"path":"/","data":[1e400,2]})", nullptr, "[null,2]"},
        {"data named twice", R"({"path":"/","data":1,"data":2})", nullptr, "2"},
        {"data named with an escape", R"({"path":"/","d\u0061ta":[3]})", nullptr, "[3]"},
        {"a put below the node", R"({"path":"/levels/0","data":{"a":1}})", nullptr, R"({"a":1})"},
        {"escapes and UTF-8, kept byte for byte", "{\"path\":\"/\",\"data\":{\"a\":\"caf\\u00e9\",\"b\":\"\xc3\xa9\"}}",
         "{\"a\":\"caf\\u00e9\",\"b\":\"\xc3\xa9\"}", "{\"a\":\"caf\\u00e9\",\"b\":\"\xc3\xa9\"}"},
        {"numbers of every form", R"({"path":"/","data":[-0,0.5,1e3,-2.5E-3,12345678901234567890]})",
         "[-0,0.5,1e3,-2.5E-3,12345678901234567890]", "[-0,0.5,1e3,-2.5E-3,12345678901234567890]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventStreamParser parser;
        // The body fits on one data line because none of the bodies holds a raw line break.
        const auto events = parser.Feed("event: put\ndata: " + c.body + "\n\n");
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].kind, Kind::Put) << events[0].message;
        // Without kept text the value must be in data. With it, only the text is checked, first
        // byte for byte and then for the value it parses to.
        if (c.expectedText == nullptr) {
            EXPECT_FALSE(events[0].wholeText.has_value());
            EXPECT_EQ(events[0].data, nlohmann::json::parse(c.expectedData));
        } else {
            ASSERT_TRUE(events[0].wholeText.has_value());
            EXPECT_EQ(*events[0].wholeText, c.expectedText);
            EXPECT_EQ(nlohmann::json::parse(*events[0].wholeText), nlohmann::json::parse(c.expectedData));
        }
    }
}

// Whichever reader takes a whole node, text that is not JSON never gets through as the node's value.
TEST(EventStreamParserTest, AWholeNodeThatIsNotJsonIsMalformed) {
    // Each body is wrong in one way, such as a trailing comma, a leading zero, an unknown escape,
    // a byte that is not UTF-8 or a raw tab in a string. In the one with "extra" the node's value
    // is fine by itself, so checking only that value would not be enough: the text around it has
    // to be valid too.
    const char* bodies[] = {
        R"({"path":"/","data":[1,]})",      R"({"path":"/","data":01})",        R"({"path":"/","data":[1 2]})",
        R"({"path":"/","data":tru})",       R"({"path":"/","data":"a)",         R"({"path":"/","data":{"a" 1}})",
        R"({"path":"/","data":1} extra)",   R"({"path":"/","data":"\q"})",      R"({"path":"/","data":.5})",
        "{\"path\":\"/\",\"data\":\"\xff\"}", "{\"path\":\"/\",\"data\":\"a\tb\"}",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        EventStreamParser parser;
        const auto events = parser.Feed(std::string("event: put\ndata: ") + body + "\n\n");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Malformed);
    }
}

// The id is what a stream opened again asks to go on from, so it must name the last event that was
// taken whole, and never one whose text was cut off by a drop.
TEST(EventStreamParserTest, TheLastWholeEventsIdIsKeptForTheNextStream) {
    EventStreamParser parser;
    EXPECT_EQ(parser.LastEventId(), "");
    parser.Feed("id: 7\nevent: put\ndata: {\"path\":\"/\",\"data\":1}\n\n");
    EXPECT_EQ(parser.LastEventId(), "7");
    // The id line is complete here, but the blank line that ends the event has not come, so 8 must
    // not count yet.
    parser.Feed("id: 8\nevent: put\ndata: {\"path\":\"/\",");
    EXPECT_EQ(parser.LastEventId(), "7");
    parser.Reset();
    EXPECT_EQ(parser.LastEventId(), "7");
    // An event without an id of its own keeps the one before, as it did before the drop.
    parser.Feed("event: keep-alive\ndata: null\n\n");
    EXPECT_EQ(parser.LastEventId(), "7");
    parser.Feed("id: 9\nevent: keep-alive\ndata: null\n\n");
    EXPECT_EQ(parser.LastEventId(), "9");
    // Ids that could not travel in a header are ignored.
    parser.Feed("id: " + std::string(EventStreamParser::MaxEventIdBytes + 1, 'a') + "\nevent: keep-alive\ndata: null\n\n");
    parser.Feed(std::string("id: a\x01b\nevent: keep-alive\ndata: null\n\n"));
    // Both events were whole, yet 9 stays: the first id is one byte over MaxEventIdBytes and the
    // second holds a control character.
    EXPECT_EQ(parser.LastEventId(), "9");
    // Reset keeps the id, so dropping it takes this separate call. The Reset that follows must not
    // bring the old id back.
    parser.ForgetEventId();
    EXPECT_EQ(parser.LastEventId(), "");
    parser.Reset();
    EXPECT_EQ(parser.LastEventId(), "");
}

}  // namespace
}  // namespace Services::Database
