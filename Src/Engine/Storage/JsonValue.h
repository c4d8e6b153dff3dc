#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

// Text that is not JSON, or a value used as something it is not. The message is the parser's own.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON value for the game's plain records: objects keep their members in the order they were
// set or read, so a record is written back field by field as declared. Readers are forgiving: a member
// that is missing or of another type reads as the caller's fallback, because stored files and
// downloads may come from older or newer versions of the game.
class JsonValue {
public:
    // Deeper text than this is refused by Parse, so a hostile download cannot exhaust the stack.
    static constexpr int MaxDepth = 64;
    // Whether brackets outside strings nest deeper than `limit`, found without parsing, so that text of
    // a million brackets never reaches a parser.
    static bool NestsDeeperThan(std::string_view text, int limit);

    JsonValue();  // null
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
    static JsonValue String(std::string_view value);
    static JsonValue Bool(bool value);

    // Throws JsonError with the parser's message, also for text nested deeper than MaxDepth.
    static JsonValue Parse(std::string_view text);
    // indent < 0 writes everything on one line; otherwise members go on lines of their own.
    std::string Dump(int indent = -1) const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsBool() const;

    // This value read as a scalar; the fallback when it is of another type. An int must be a whole
    // number that fits; a float is any number that fits.
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    std::string AsString(std::string fallback = {}) const;
    bool AsBool(bool fallback = false) const;

    // Object members. Set turns a null value into an object and replaces a member of the same name in
    // place; on any other kind of value it throws JsonError.
    JsonValue& Set(std::string_view name, JsonValue value);
    bool Has(std::string_view name) const;
    // The member itself, or null when this is not an object or has no such member.
    JsonValue Get(std::string_view name) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    std::string GetString(std::string_view name, std::string fallback = {}) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    // An empty array / object when the member is missing or of another type.
    JsonValue GetArray(std::string_view name) const;
    JsonValue GetObject(std::string_view name) const;

    // Array elements. Append turns a null value into an array; on any other kind it throws JsonError.
    JsonValue& Append(JsonValue value);
    // Number of elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Copies of the elements of an array, in order; empty for anything else.
    std::vector<JsonValue> Elements() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    struct Holder;

    explicit JsonValue(std::unique_ptr<Holder> holder);
    const Holder& Read() const;
    Holder& Write();

    std::unique_ptr<Holder> holder;
};

}  // namespace Engine::Storage
