#include "Engine/Storage/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace Engine::Storage {

using Json = nlohmann::ordered_json;

struct JsonValue::Holder {
    Json json;
};

namespace {

// The parser itself would follow any depth; counting brackets outside strings first keeps that
// bounded whatever the text is.
void CheckDepth(std::string_view text) {
    if (JsonValue::NestsDeeperThan(text, JsonValue::MaxDepth)) {
        throw JsonError("JSON text is nested deeper than " + std::to_string(JsonValue::MaxDepth) + " levels");
    }
}

int ToInt(const Json& json, int fallback) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                                     : fallback;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(number) : fallback;
    }
    return fallback;
}

float ToFloat(const Json& json, float fallback) {
    if (!json.is_number()) return fallback;
    const auto number = json.get<double>();
    const bool fits = std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(number) : fallback;
}

const Json* FindMember(const Json& json, std::string_view name) {
    if (!json.is_object()) return nullptr;
    const auto found = json.find(name);
    return found != json.end() ? &*found : nullptr;
}

}  // namespace

JsonValue::JsonValue() : holder(std::make_unique<Holder>()) {}
JsonValue::JsonValue(std::unique_ptr<Holder> newHolder) : holder(std::move(newHolder)) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) : holder(std::make_unique<Holder>(Holder{other.Read().json})) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) Write().json = other.Read().json;
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

// A moved-from value reads as null and becomes usable again on its first write.
const JsonValue::Holder& JsonValue::Read() const {
    static const Holder null;
    return holder ? *holder : null;
}

JsonValue::Holder& JsonValue::Write() {
    if (!holder) holder = std::make_unique<Holder>();
    return *holder;
}

JsonValue JsonValue::Null() { return JsonValue(); }
JsonValue JsonValue::Object() { return JsonValue(std::make_unique<Holder>(Holder{Json::object()})); }
JsonValue JsonValue::Array() { return JsonValue(std::make_unique<Holder>(Holder{Json::array()})); }
JsonValue JsonValue::Int(int value) { return JsonValue(std::make_unique<Holder>(Holder{Json(value)})); }
// The JSON number is the shortest decimal that reads back as the same float, so 0.1f is written as 0.1
// and not as the digits of its double widening.
JsonValue JsonValue::Float(float value) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    std::from_chars(digits, written.ptr, widened);
    return JsonValue(std::make_unique<Holder>(Holder{Json(widened)}));
}
JsonValue JsonValue::String(std::string_view value) {
    return JsonValue(std::make_unique<Holder>(Holder{Json(std::string(value))}));
}
JsonValue JsonValue::Bool(bool value) { return JsonValue(std::make_unique<Holder>(Holder{Json(value)})); }

JsonValue JsonValue::Parse(std::string_view text) {
    CheckDepth(text);
    try {
        return JsonValue(std::make_unique<Holder>(Holder{Json::parse(text.begin(), text.end())}));
    } catch (const Json::exception& error) {
        throw JsonError(error.what());
    }
}

std::string JsonValue::Dump(int indent) const {
    // A stray byte in a string must not cost the player the whole file.
    return Read().json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool JsonValue::IsNull() const { return Read().json.is_null(); }
bool JsonValue::IsObject() const { return Read().json.is_object(); }
bool JsonValue::IsArray() const { return Read().json.is_array(); }
bool JsonValue::IsNumber() const { return Read().json.is_number(); }
bool JsonValue::IsString() const { return Read().json.is_string(); }
bool JsonValue::IsBool() const { return Read().json.is_boolean(); }

int JsonValue::AsInt(int fallback) const { return ToInt(Read().json, fallback); }
float JsonValue::AsFloat(float fallback) const { return ToFloat(Read().json, fallback); }

std::string JsonValue::AsString(std::string fallback) const {
    return Read().json.is_string() ? Read().json.get<std::string>() : std::move(fallback);
}

bool JsonValue::AsBool(bool fallback) const { return Read().json.is_boolean() ? Read().json.get<bool>() : fallback; }

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    Json& json = Write().json;
    if (json.is_null()) json = Json::object();
    if (!json.is_object()) {
        throw JsonError("Cannot set member '" + std::string(name) + "' of a JSON " + json.type_name());
    }
    json[std::string(name)] = std::move(value.Write().json);
    return *this;
}

bool JsonValue::Has(std::string_view name) const { return FindMember(Read().json, name) != nullptr; }

JsonValue JsonValue::Get(std::string_view name) const {
    const auto* member = FindMember(Read().json, name);
    return member ? JsonValue(std::make_unique<Holder>(Holder{*member})) : JsonValue();
}

int JsonValue::GetInt(std::string_view name, int fallback) const {
    const auto* member = FindMember(Read().json, name);
    return member ? ToInt(*member, fallback) : fallback;
}

float JsonValue::GetFloat(std::string_view name, float fallback) const {
    const auto* member = FindMember(Read().json, name);
    return member ? ToFloat(*member, fallback) : fallback;
}

std::string JsonValue::GetString(std::string_view name, std::string fallback) const {
    const auto* member = FindMember(Read().json, name);
    return member && member->is_string() ? member->get<std::string>() : std::move(fallback);
}

bool JsonValue::GetBool(std::string_view name, bool fallback) const {
    const auto* member = FindMember(Read().json, name);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

JsonValue JsonValue::GetArray(std::string_view name) const {
    const auto* member = FindMember(Read().json, name);
    return member && member->is_array() ? JsonValue(std::make_unique<Holder>(Holder{*member})) : Array();
}

JsonValue JsonValue::GetObject(std::string_view name) const {
    const auto* member = FindMember(Read().json, name);
    return member && member->is_object() ? JsonValue(std::make_unique<Holder>(Holder{*member})) : Object();
}

JsonValue& JsonValue::Append(JsonValue value) {
    Json& json = Write().json;
    if (json.is_null()) json = Json::array();
    if (!json.is_array()) throw JsonError(std::string("Cannot append to a JSON ") + json.type_name());
    json.push_back(std::move(value.Write().json));
    return *this;
}

std::size_t JsonValue::Size() const {
    const auto& json = Read().json;
    return json.is_array() || json.is_object() ? json.size() : 0;
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    if (!Read().json.is_array()) return elements;
    elements.reserve(Read().json.size());
    for (const auto& element : Read().json) elements.push_back(JsonValue(std::make_unique<Holder>(Holder{element})));
    return elements;
}

// Members are compared in order: two objects that differ only in member order are written differently.
bool operator==(const JsonValue& a, const JsonValue& b) { return a.Read().json == b.Read().json; }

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
