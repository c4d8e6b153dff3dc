/*
 * Streams the elements of one top-level array to a callback, so that only one element is held as a
 * tree at a time. ForEach bounds the text, then lets the parser drive ElementSplitter, which
 * tracks depth and the current top-level key to know when it is inside the wanted array. Elements
 * are handed on while the parse is still running, so the callback may have seen some before the
 * result turns out to be NotJson.
 */
#include "Engine/Storage/JsonElements.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {

namespace {

using Node = nlohmann::ordered_json;

// Follows the parser through the whole text and builds a tree only for one element of the member
// at a time.
class ElementSplitter final : public nlohmann::json_sax<Node> {
public:
    ElementSplitter(std::string_view member, const std::function<void()>& onStart,
                    const std::function<void(const Node&)>& onElement)
        : member(member), onStart(onStart), onElement(onElement) {}

    bool null() override { return Scalar(Node()); }
    bool boolean(bool value) override { return Scalar(Node(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(Node(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Node(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(Node(value)); }
    bool string(string_t& value) override { return Scalar(Node(std::move(value))); }
    // JSON text has no binary values; false would stop the parse.
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(Node::object()); }
    bool start_array(std::size_t) override { return Open(Node::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // Inside an element the key is kept for the value that follows it at once, so one string
        // serves every nesting level. Keys deeper in other members match neither branch and are
        // dropped.
        if (!building.empty()) {
            elementKey = std::move(name);
        } else if (depth == 1) {
            atMember = name == member;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        problem = error.what();
        return false;
    }

    bool isObject = false;
    bool memberIsArray = false;
    std::string problem;

private:
    // Depth counts open containers: in {"a":[7,{"b":1}]} with member "a", both 7 and the inner
    // object arrive at depth 2. The 1 arrives at depth 3 with building filled, so it is part of an
    // element.
    bool AtElement() const { return inArray && depth == 2 && building.empty(); }

    Node& AddToBuilt(Node value) {
        Node& parent = *building.back();
        // A key repeated within an object overwrites the earlier value.
        if (parent.is_object()) return parent[elementKey] = std::move(value);
        parent.push_back(std::move(value));
        return parent.back();
    }

    bool Scalar(Node value) {
        if (depth == 1 && atMember) memberIsArray = false;  // the member named again, as no array
        if (AtElement()) {
            onElement(value);
        } else if (!building.empty()) {
            AddToBuilt(std::move(value));
        }
        return true;
    }

    bool Open(Node container) {
        const bool array = container.is_array();
        if (depth == 0) isObject = !array;
        if (depth == 1 && atMember) {
            // If the member is named more than once, the last one decides the outcome, while
            // onStart runs again for each array. A receiver that wants only the last array must
            // drop what it gathered there.
            memberIsArray = array;
            if (array) {
                inArray = true;
                onStart();
            }
        } else if (AtElement()) {
            // The element moves into the field first, so that the pointer in building stays valid
            // until its Close.
            element = std::move(container);
            building.push_back(&element);
        } else if (!building.empty()) {
            building.push_back(&AddToBuilt(std::move(container)));
        }
        ++depth;
        return true;
    }

    bool Close() {
        --depth;
        if (!building.empty()) {
            building.pop_back();
            if (building.empty()) {
                // The outermost container has closed and the element is complete. It is cleared
                // after the call, so the receiver must copy what it wants to keep.
                onElement(element);
                element = Node();
            }
        } else if (inArray && depth == 1) {
            // Depth 1 again means the wanted array itself has closed; later members are skipped
            // over.
            inArray = false;
        }
        return true;
    }

    std::string_view member;
    const std::function<void()>& onStart;
    const std::function<void(const Node&)>& onElement;
    int depth = 0;
    bool atMember = false;
    bool inArray = false;
    Node element;
    // The containers of the element being built, outermost first. Only the innermost grows, so the
    // addresses of those around it stay put.
    std::vector<Node*> building;
    std::string elementKey;
};

}  // namespace

JsonElements::Result JsonElements::ForEach(std::string_view text, std::string_view member,
                                           const std::function<void()>& onStart,
                                           const std::function<void(const JsonView&)>& onElement) {
    std::string storage;
    std::string_view bounded;
    try {
        bounded = JsonText::Prepare(text, storage);
    } catch (const JsonError& error) {
        return {Outcome::NotJson, error.what()};
    }
    // The splitter keeps references to its callbacks, so the wrapper needs a name that outlives
    // the parse; a temporary would be gone after the constructor.
    const std::function<void(const Node&)> handOn = [&](const Node& element) { onElement(JsonView(&element)); };
    ElementSplitter splitter(member, onStart, handOn);
    if (!Node::sax_parse(bounded.begin(), bounded.end(), &splitter)) {
        return {Outcome::NotJson, splitter.problem.empty() ? "the text is not JSON" : splitter.problem};
    }
    // Checked only after a full parse, so broken text is NotJson even when its root is no object.
    if (!splitter.isObject) return {Outcome::NotAnObject, {}};
    if (!splitter.memberIsArray) return {Outcome::NoSuchArray, {}};
    return {Outcome::Read, {}};
}

}  // namespace Engine::Storage
