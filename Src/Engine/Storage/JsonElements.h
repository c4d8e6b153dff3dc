#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Storage/JsonView.h"

namespace Engine::Storage {

// Reads the elements of one array member of a JSON object's text one at a time, so that a list of
// many records costs one record's tree at a time, not a tree of the whole list beside the records
// made from it. The text is checked within JsonText's bounds and read whole, so a text that is not
// JSON is found out even after its last element: the caller keeps what it made from the elements
// only when the outcome is Read.
class JsonElements {
public:
    enum class Outcome {
        Read,         // the text is a JSON object whose member is an array; every element was handed on
        NotJson,      // `problem` says why
        NotAnObject,
        NoSuchArray,  // the object has no member of that name, or it is not an array
    };

    struct Result {
        Outcome outcome = Outcome::NotJson;
        std::string problem;
    };

    // `onStart` runs each time the member begins (again, when an object names it twice, where the
    // last one counts as in a parsed tree); `onElement` gets each element in order, as a view that
    // lasts for the call.
    static Result ForEach(std::string_view text, std::string_view member, const std::function<void()>& onStart,
                          const std::function<void(const JsonView&)>& onElement);
};

}  // namespace Engine::Storage
