/*
 * Builds, copies, moves and edits JSON trees that a value owns, on top of the read-only view.
 * Reads go through the inherited `node` and changes go through Write, so `node` must point at the
 * tree in `owned`, or at the shared null while `owned` is empty. The constructors and both
 * assignments keep the two in step.
 */
#include "Engine/Storage/JsonValue.h"

#include "Engine/Storage/BoundedJson.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine::Storage {

JsonValue::JsonValue() : JsonValue(std::make_unique<Node>()) {}
// The base is built before `owned`, so get() is called while `newOwned` still holds the tree.
JsonValue::JsonValue(std::unique_ptr<Node> newOwned) : JsonView(newOwned.get()), owned(std::move(newOwned)) {}
JsonValue::JsonValue(const JsonView& view) : JsonValue(std::make_unique<Node>(view.Read())) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) : JsonValue(std::make_unique<Node>(other.Read())) {}

// The tree keeps its address, so views into it now look into the new value.
JsonValue::JsonValue(JsonValue&& other) noexcept : JsonView(other.node), owned(std::move(other.owned)) {
    other.node = &NullNode();
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) Write() = other.Read();
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other) return *this;
    owned = std::move(other.owned);
    // When `other` had itself been moved from, there is no tree to take, and this value reads as
    // null too.
    node = owned ? owned.get() : &NullNode();
    other.node = &NullNode();
    return *this;
}

JsonValue::Node& JsonValue::Write() {
    if (!owned) {
        owned = std::make_unique<Node>();
        node = owned.get();
    }
    return *owned;
}

JsonValue JsonValue::Null() { return JsonValue(); }
JsonValue JsonValue::Object() { return JsonValue(std::make_unique<Node>(Node::object())); }
JsonValue JsonValue::Array() { return JsonValue(std::make_unique<Node>(Node::array())); }
JsonValue JsonValue::Int(int value) { return JsonValue(std::make_unique<Node>(value)); }
// The JSON number is the shortest decimal that reads back as the same float, so 0.1f is written as 0.1
// and not as the digits of its double widening.
JsonValue JsonValue::Float(float value) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    // Widening 0.1f directly would give 0.10000000149011612; reading back its digits "0.1" gives
    // the double 0.1.
    std::from_chars(digits, written.ptr, widened);
    return JsonValue(std::make_unique<Node>(widened));
}
JsonValue JsonValue::Double(double value) { return JsonValue(std::make_unique<Node>(value)); }
JsonValue JsonValue::String(std::string_view value) { return JsonValue(std::make_unique<Node>(std::string(value))); }
JsonValue JsonValue::Bool(bool value) { return JsonValue(std::make_unique<Node>(value)); }

JsonValue JsonValue::Parse(std::string_view text) {
    return JsonValue(std::make_unique<Node>(BoundedJson::Parse<Node>(text)));
}

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    Node& json = Write();
    if (json.is_null()) json = Node::object();
    if (!json.is_object()) {
        throw JsonError("Cannot set member '" + std::string(name) + "' of a JSON " + json.type_name());
    }
    // A new name goes last. `value` is this call's own copy, so v.Set("a", v) is sound.
    json[std::string(name)] = std::move(value.Write());
    return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
    Node& json = Write();
    if (json.is_null()) json = Node::array();
    if (!json.is_array()) throw JsonError(std::string("Cannot append to a JSON ") + json.type_name());
    // Growing the array may move its elements, which leaves earlier views of them dangling.
    json.push_back(std::move(value.Write()));
    return *this;
}

}  // namespace Engine::Storage
