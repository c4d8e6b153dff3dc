#pragma once

#include <optional>
#include <string>

namespace Services::Database {

// Reads the body of a put event, {"path": ..., "data": ...}, without building a tree of its data,
// so that the whole node a stream opens with costs its text once. Only a body that can be taken as
// text is taken: valid JSON within the readers' bounds whose data needs no cleaning (no null inside
// it, no empty object or array, no number that a reader would have to replace). Any other body is
// left to the tree reader, which also words what is wrong with it.
class RawPut {
public:
    std::string path;
    std::string data;  // the data's text, exactly as sent

    // `body` is used up when the put is taken; left as it was otherwise.
    static std::optional<RawPut> Take(std::string& body);
};

}  // namespace Services::Database
