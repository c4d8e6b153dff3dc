/*
 * Converts one level record to and from JSON. ToJson builds a value in memory while WriteTo sends
 * the same members straight to a writer; both go through ForEachMember, so they share its names
 * and fields. FromJson is the way back and looks up each member by name.
 */
#include "Framework/LoaderSystem/GameData.h"

#include <string_view>
#include <type_traits>
#include <utility>

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;
using Engine::Storage::JsonWriter;
using Engine::Storage::JsonView;

// Inside the initialisers' parentheses the names mean the parameters, so the text and the list are
// moved from the arguments into the members.
GameData::GameData(std::string encodedLevel, int boardNumber, int levelNo, int remainingMoves,
                   std::vector<int> presetNumbers, int levelOfHardness)
    : encodedLevel(std::move(encodedLevel)),
      boardNumber(boardNumber),
      levelNo(levelNo),
      remainingMoves(remainingMoves),
      presetNumbers(std::move(presetNumbers)),
      levelOfHardness(levelOfHardness) {}

JsonValue GameData::ToJson() const {
    JsonValue json = JsonValue::Object();
    ForEachMember([&json](std::string_view name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // The branch is picked at compile time for each field; decay_t has removed the const
        // reference, without which no comparison would match.
        if constexpr (std::is_same_v<Field, std::string>) {
            json.Set(name, JsonValue::String(field));
        } else if constexpr (std::is_same_v<Field, int>) {
            json.Set(name, JsonValue::Int(field));
        } else {
            // Depends on Field, so it stops the build only when a member of a fourth kind is
            // visited.
            static_assert(std::is_same_v<Field, std::vector<int>>, "a field of a kind the record cannot write");
            JsonValue numbers = JsonValue::Array();
            for (const int number : field) numbers.Append(JsonValue::Int(number));
            json.Set(name, std::move(numbers));
        }
    });
    return json;
}

void GameData::WriteTo(JsonWriter& writer) const {
    writer.BeginObject();
    ForEachMember([&writer](std::string_view name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        // The key goes out before the branches because each of them writes just the value
        // belonging to it.
        writer.Key(name);
        if constexpr (std::is_same_v<Field, std::string>) {
            writer.String(field);
        } else if constexpr (std::is_same_v<Field, int>) {
            writer.Int(field);
        } else {
            static_assert(std::is_same_v<Field, std::vector<int>>, "a field of a kind the record cannot write");
            writer.BeginArray();
            for (const int number : field) writer.Int(number);
            writer.EndArray();
        }
    });
    writer.EndObject();
}

// The names are spelled out here instead of coming from ForEachMember, so a new member must be
// added here too or it is lost on reading.
GameData GameData::FromJson(const JsonView& json) {
    std::vector<int> numbers;
    // Each element is added whatever its type, so the numbers after an odd one keep their places.
    for (const JsonView& element : json.GetArray("presetNumbers").Elements()) numbers.push_back(element.AsInt());
    return GameData(json.GetString("encodedLevel"), json.GetInt("boardNumber"), json.GetInt("levelNo"),
                    json.GetInt("remainingMoves"), std::move(numbers), json.GetInt("levelOfHardness"));
}

}  // namespace Src::Framework::LoaderSystem
