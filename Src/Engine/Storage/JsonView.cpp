/*
 * Reads a JSON tree through one pointer, without copying or changing the tree. Lookups by name go
 * through FindMember, and its callers turn a null result or a wrong type into a fallback. ReadInt
 * and ToFloat hold the number rules for both the value itself and its members, so AsInt and GetInt
 * agree. Where there is nothing to show, a view points at a shared constant node, which keeps
 * `node` non-null.
 */
#include "Engine/Storage/JsonView.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine::Storage {

namespace {

using Node = nlohmann::ordered_json;

// The whole number the value holds, when it fits an int.
std::optional<int> ReadInt(const Node& json) {
    // Unsigned numbers also count as integers, so they are tested first: read as signed,
    // 18446744073709551615 would wrap to -1 and seem to fit.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return fits ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    // Some writers put every number as a float; 20.0 is still the whole number 20.
    if (json.is_number_float()) {
        const auto number = json.get<double>();
        // The range is tested before the cast, which is undefined for a double outside int. NaN
        // fails both comparisons, and 20.5 passes here but is turned down because it truncates to
        // 20.
        const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return fits && std::trunc(number) == number ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    return std::nullopt;
}

float ToFloat(const Node& json, float fallback) {
    if (!json.is_number()) return fallback;
    const auto number = json.get<double>();
    // 1e39 is beyond the largest float, about 3.4e38, and gives the fallback; a number in range is
    // only rounded.
    const bool fits = std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(number) : fallback;
}

const Node* FindMember(const Node& json, std::string_view name) {
    if (!json.is_object()) return nullptr;
    // An ordered object is searched member by member, so a lookup costs more the more members
    // there are.
    const auto found = json.find(name);
    return found != json.end() ? &*found : nullptr;
}

const Node& EmptyArray() {
    // Views keep only an address, so this node has to outlast the call that hands it out.
    static const Node empty = Node::array();
    return empty;
}

const Node& EmptyObject() {
    static const Node empty = Node::object();
    return empty;
}

}  // namespace

JsonView::JsonView() : node(&NullNode()) {}

const JsonView::Node& JsonView::NullNode() {
    static const Node null;
    return null;
}

// The library's default handler throws on bytes that are not UTF-8; this one writes U+FFFD in
// their place.
std::string JsonView::Dump(int indent) const {
    // A stray byte in a string must not cost the player the whole file.
    return Read().dump(indent, ' ', false, Node::error_handler_t::replace);
}

bool JsonView::IsNull() const { return Read().is_null(); }
bool JsonView::IsObject() const { return Read().is_object(); }
bool JsonView::IsArray() const { return Read().is_array(); }
bool JsonView::IsNumber() const { return Read().is_number(); }
bool JsonView::IsString() const { return Read().is_string(); }
bool JsonView::IsBool() const { return Read().is_boolean(); }

int JsonView::AsInt(int fallback) const { return ReadInt(Read()).value_or(fallback); }
bool JsonView::IsInt() const { return ReadInt(Read()).has_value(); }
float JsonView::AsFloat(float fallback) const { return ToFloat(Read(), fallback); }

std::string JsonView::AsString(std::string fallback) const {
    // Nothing is converted: the number 5 gives the fallback, not "5".
    return Read().is_string() ? Read().get<std::string>() : std::move(fallback);
}

bool JsonView::AsBool(bool fallback) const { return Read().is_boolean() ? Read().get<bool>() : fallback; }

bool JsonView::Has(std::string_view name) const { return FindMember(Read(), name) != nullptr; }

JsonView JsonView::Get(std::string_view name) const {
    const Node* member = FindMember(Read(), name);
    // A member that holds null and a missing one look the same here; Has tells them apart.
    return member ? JsonView(member) : JsonView();
}

int JsonView::GetInt(std::string_view name, int fallback) const {
    const Node* member = FindMember(Read(), name);
    return member ? ReadInt(*member).value_or(fallback) : fallback;
}

float JsonView::GetFloat(std::string_view name, float fallback) const {
    const Node* member = FindMember(Read(), name);
    return member ? ToFloat(*member, fallback) : fallback;
}

std::string JsonView::GetString(std::string_view name, std::string fallback) const {
    const Node* member = FindMember(Read(), name);
    return member && member->is_string() ? member->get<std::string>() : std::move(fallback);
}

bool JsonView::GetBool(std::string_view name, bool fallback) const {
    const Node* member = FindMember(Read(), name);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

JsonView JsonView::GetArray(std::string_view name) const {
    const Node* member = FindMember(Read(), name);
    return JsonView(member && member->is_array() ? member : &EmptyArray());
}

JsonView JsonView::GetObject(std::string_view name) const {
    const Node* member = FindMember(Read(), name);
    return JsonView(member && member->is_object() ? member : &EmptyObject());
}

std::size_t JsonView::Size() const {
    const Node& json = Read();
    // The library counts a string or a number as size 1, hence the test of the type.
    return json.is_array() || json.is_object() ? json.size() : 0;
}

std::vector<JsonView> JsonView::Elements() const {
    std::vector<JsonView> elements;
    // Without this test, the loop would also walk an object's member values, or a scalar as its
    // own single element.
    if (!Read().is_array()) return elements;
    elements.reserve(Read().size());
    for (const Node& element : Read()) elements.push_back(JsonView(&element));
    return elements;
}

// Numbers compare by value across their stored kinds, so 20 equals 20.0.
bool operator==(const JsonView& a, const JsonView& b) { return a.Read() == b.Read(); }

}  // namespace Engine::Storage
