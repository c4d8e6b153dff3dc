#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

// Writes a record as indented JSON text straight onto the end of a string: the same text Dump(indent)
// gives for the tree of that record, without making the tree. A long level list is thousands of
// records, each written once, so the trees would be made only to be thrown away.
//
// Calls must make one well-formed value: a Key before each member of an object, none in an array.
class JsonWriter {
public:
    JsonWriter(std::string& text, int indent);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Int(long long value);
    void String(std::string_view value);

private:
    struct Open {
        bool empty = true;
    };

    void BeforeValue();
    void Begin(char bracket);
    void End(char bracket);
    void NewLine(std::size_t depth);
    void Escaped(std::string_view value);

    std::string& text;
    std::size_t indent;
    std::vector<Open> open;
    bool afterKey = false;
};

}  // namespace Engine::Storage
