#include "Engine/Storage/JsonValue.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine::Storage {

namespace {

// The parser itself would follow any depth; counting brackets outside strings first keeps that
// bounded whatever the text is.
void CheckDepth(std::string_view text) {
    if (JsonValue::NestsDeeperThan(text, JsonValue::MaxDepth)) {
        throw JsonError("JSON text is nested deeper than " + std::to_string(JsonValue::MaxDepth) + " levels");
    }
}

}  // namespace

JsonValue::JsonValue() : JsonValue(std::make_unique<Node>()) {}
JsonValue::JsonValue(std::unique_ptr<Node> newOwned) : JsonView(newOwned.get()), owned(std::move(newOwned)) {}
JsonValue::JsonValue(const JsonView& view) : JsonValue(std::make_unique<Node>(view.Read())) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) : JsonValue(std::make_unique<Node>(other.Read())) {}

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
    std::from_chars(digits, written.ptr, widened);
    return JsonValue(std::make_unique<Node>(widened));
}
JsonValue JsonValue::String(std::string_view value) { return JsonValue(std::make_unique<Node>(std::string(value))); }
JsonValue JsonValue::Bool(bool value) { return JsonValue(std::make_unique<Node>(value)); }

JsonValue JsonValue::Parse(std::string_view text) {
    CheckDepth(text);
    try {
        return JsonValue(std::make_unique<Node>(Node::parse(text.begin(), text.end())));
    } catch (const Node::exception& error) {
        throw JsonError(error.what());
    }
}

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    Node& json = Write();
    if (json.is_null()) json = Node::object();
    if (!json.is_object()) {
        throw JsonError("Cannot set member '" + std::string(name) + "' of a JSON " + json.type_name());
    }
    json[std::string(name)] = std::move(value.Write());
    return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
    Node& json = Write();
    if (json.is_null()) json = Node::array();
    if (!json.is_array()) throw JsonError(std::string("Cannot append to a JSON ") + json.type_name());
    json.push_back(std::move(value.Write()));
    return *this;
}

bool JsonValue::NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace Engine::Storage
