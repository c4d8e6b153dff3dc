#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Storage/JsonView.h"

namespace Engine::Storage {

// Text that is not JSON, or a value used as something it is not. The message is the parser's own.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON value for the game's plain records, owned: objects keep their members in the order they
// were set or read, so a record is written back field by field as declared. Everything a JsonView
// reads, it reads; members and elements come out as views into this value, not as copies.
class JsonValue : public JsonView {
public:
    JsonValue();  // null
    // A copy of what the view shows, for when a part must outlive the value it came from.
    explicit JsonValue(const JsonView& view);
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;

    static JsonValue Null();
    static JsonValue Object();
    static JsonValue Array();
    static JsonValue Int(int value);
    static JsonValue Float(float value);
    // A double as it is, for figures finer than a float holds (a game time in microseconds, say).
    static JsonValue Double(double value);
    static JsonValue String(std::string_view value);
    static JsonValue Bool(bool value);

    // Throws JsonError with the parser's message, also for text over the bounds of JsonText.
    static JsonValue Parse(std::string_view text);

    // Object members. Set turns a null value into an object and replaces a member of the same name in
    // place; on any other kind of value it throws JsonError.
    JsonValue& Set(std::string_view name, JsonValue value);
    // Array elements. Append turns a null value into an array; on any other kind it throws JsonError.
    JsonValue& Append(JsonValue value);

private:
    friend class BoundedJson;

    explicit JsonValue(std::unique_ptr<Node> owned);
    Node& Write();

    // Empty only once moved from: the value then reads as null and is made again on its first write.
    std::unique_ptr<Node> owned;
};

}  // namespace Engine::Storage
