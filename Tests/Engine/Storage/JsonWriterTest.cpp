/*
 * Checks that writing JSON call by call gives the same text as dumping a tree of the same record.
 * Each case pairs a function that drives the writer with the record as compact text; the test
 * parses that text, dumps it at the same indent and compares. In the cases, Key comes right before
 * its value and every Begin has its End. A last test covers a byte that is not valid UTF-8.
 */
#include "Engine/Storage/JsonWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {
namespace {

struct WriterCase {
    const char* name;
    // Runs once for each indent, each time on a new writer and an empty text.
    std::function<void(JsonWriter&)> write;
    // Not compared directly: it is parsed and dumped again at the indent under test, so one text
    // serves both indents.
    std::string same;  // the record as compact JSON text
};

// The writer must give the very text the tree of the same record dumps to, or a level list written
// one way would not be byte for byte the list written the other.
const WriterCase Cases[] = {
    {"an empty object", [](JsonWriter& w) { w.BeginObject(), w.EndObject(); }, "{}"},
    {"an empty array", [](JsonWriter& w) { w.BeginArray(), w.EndArray(); }, "[]"},
    {"a lone string to escape",
     [](JsonWriter& w) { w.String("line\nbreak \"quoted\" back\\slash caf\u00e9 \x01 tab\t"); },
     R"("line\nbreak \"quoted\" back\\slash café \u0001 tab\t")"},
    {"a plain string, slash and delete kept", [](JsonWriter& w) { w.String("a/b ~\x7f"); }, "\"a/b ~\x7f\""},
    {"the widest whole numbers",
     [](JsonWriter& w) {
         w.BeginArray();
         // The two ends of long long must come out digit for digit. A double could not carry them
         // all, as it would round LLONG_MAX up to 9223372036854775808.
         for (const long long n : {LLONG_MIN, -1LL, 0LL, LLONG_MAX}) w.Int(n);
         w.EndArray();
     },
     "[-9223372036854775808,-1,0,9223372036854775807]"},
    {"members of every kind, nested",
     [](JsonWriter& w) {
         w.BeginObject();
         // The comma operator runs its sides from left to right, which keeps a key and its value
         // together in one statement.
         w.Key("name"), w.String("12;x3;");
         w.Key("empty list"), w.BeginArray(), w.EndArray();
         w.Key("numbers"), w.BeginArray(), w.Int(4), w.Int(-5), w.EndArray();
         w.Key("inner"), w.BeginObject(), w.Key("none"), w.BeginObject(), w.EndObject(), w.EndObject();
         w.Key("key \"quoted\""), w.Int(7);
         w.EndObject();
     },
     R"({"name":"12;x3;","empty list":[],"numbers":[4,-5],"inner":{"none":{}},"key \"quoted\"":7})"},
    {"an array of records",
     [](JsonWriter& w) {
         w.BeginArray();
         // The commas make the four calls one statement, so the loop without braces writes a whole
         // record each turn.
         for (int i = 0; i < 2; ++i) w.BeginObject(), w.Key("levelNo"), w.Int(i), w.EndObject();
         w.EndArray();
     },
     R"([{"levelNo":0},{"levelNo":1}])"},
};

TEST(JsonWriterTest, WritesWhatTheTreeOfTheSameRecordDumpsTo) {
    for (const WriterCase& c : Cases) {
        SCOPED_TRACE(c.name);
        for (const int indent : {2, 4}) {
            std::string text;
            JsonWriter writer(text, indent);
            c.write(writer);
            EXPECT_EQ(text, JsonValue::Parse(c.same).Dump(indent));
        }
    }
}

TEST(JsonWriterTest, AStrayByteThatIsNoUtf8IsWrittenAsTheReplacementCharacter) {
    std::string text;
    // The literal is split because a hex escape takes all hex digits that follow, and b is one:
    // "\xffb" would be a single escape.
    JsonWriter(text, 4).String("a\xff" "b");
    // EF BF BD is the UTF-8 form of U+FFFD. The one bad byte is replaced, and the letters around
    // it are kept.
    EXPECT_EQ(text, "\"a\xEF\xBF\xBD" "b\"");
}

}  // namespace
}  // namespace Engine::Storage
