#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {

// nlohmann::json parsing of outside text for the engine and the services, within the bounds of
// JsonText. The game's own code reads JSON through JsonValue, which keeps to the same bounds.
class BoundedJson {
public:
    // Throws JsonError for text over the bounds or not JSON, with the reason.
    template <class Json = nlohmann::json>
    static Json Parse(std::string_view text) {
        std::string storage;
        const std::string_view bounded = JsonText::Prepare(text, storage);
        try {
            return Json::parse(bounded.begin(), bounded.end());
        } catch (const typename Json::exception& error) {
            throw JsonError(error.what());
        }
    }

    // The nlohmann value behind a JsonView or JsonValue, and a JsonValue made from one: for code that
    // reads JSON with nlohmann in its own .cpp files (the level tools) and hands values about through
    // headers that include no JSON library.
    static const nlohmann::ordered_json& Node(const JsonView& view) { return view.Read(); }
    static nlohmann::ordered_json& Node(JsonValue& value) { return value.Write(); }
    static JsonValue Value(nlohmann::ordered_json node) {
        return JsonValue(std::make_unique<nlohmann::ordered_json>(std::move(node)));
    }

    // The value, or nothing for text over the bounds or not JSON.
    template <class Json = nlohmann::json>
    static std::optional<Json> TryParse(std::string_view text) {
        try {
            return Parse<Json>(text);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
};

}  // namespace Engine::Storage
