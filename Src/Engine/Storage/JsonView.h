#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Storage {

class JsonValue;

// A read-only look at a JSON value that belongs to a JsonValue: the value itself, or a member or
// element somewhere inside it. Reading through a view copies nothing, so checking that a list of
// ten thousand levels is an array costs no copy of the list. A view must not outlive the value it
// looks into, and writing to that value may leave it pointing at nothing.
//
// Readers are forgiving: a member that is missing or of another type reads as the caller's fallback,
// because stored files and downloads may come from older or newer versions of the game.
class JsonView {
public:
    JsonView();  // null

    // indent < 0 writes everything on one line; otherwise members go on lines of their own.
    std::string Dump(int indent = -1) const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsBool() const;

    // This value read as a scalar; the fallback when it is of another type. An int must be a whole
    // number that fits, written as 20 or as 20.0; a float is any number that fits.
    int AsInt(int fallback = 0) const;
    // Whether AsInt reads this value as it is, never falling back: a whole number that fits an int.
    bool IsInt() const;
    float AsFloat(float fallback = 0.0f) const;
    std::string AsString(std::string fallback = {}) const;
    bool AsBool(bool fallback = false) const;

    bool Has(std::string_view name) const;
    // The member itself, or null when this is not an object or has no such member.
    JsonView Get(std::string_view name) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    std::string GetString(std::string_view name, std::string fallback = {}) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    // An empty array / object when the member is missing or of another type.
    JsonView GetArray(std::string_view name) const;
    JsonView GetObject(std::string_view name) const;

    // Number of elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Views of the elements of an array, in order; empty for anything else.
    std::vector<JsonView> Elements() const;

    // Members are compared in order: two objects that differ only in member order are written differently.
    friend bool operator==(const JsonView& a, const JsonView& b);

protected:
    using Node = nlohmann::ordered_json;

    explicit JsonView(const Node* node) : node(node) {}
    const Node& Read() const { return *node; }
    static const Node& NullNode();

    // Never null.
    const Node* node;

    friend class JsonValue;
    friend class BoundedJson;
    friend class JsonElements;
};

}  // namespace Engine::Storage
