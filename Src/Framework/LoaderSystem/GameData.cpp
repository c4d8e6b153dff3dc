#include "Framework/LoaderSystem/GameData.h"

#include <utility>

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;

GameData::GameData(std::string encodedLevel, int boardNumber, int levelNo, int remainingMoves,
                   std::vector<int> presetNumbers, int levelOfHardness)
    : encodedLevel(std::move(encodedLevel)),
      boardNumber(boardNumber),
      levelNo(levelNo),
      remainingMoves(remainingMoves),
      presetNumbers(std::move(presetNumbers)),
      levelOfHardness(levelOfHardness) {}

JsonValue GameData::ToJson() const {
    JsonValue numbers = JsonValue::Array();
    for (const int number : presetNumbers) numbers.Append(JsonValue::Int(number));
    JsonValue json = JsonValue::Object();
    json.Set("encodedLevel", JsonValue::String(encodedLevel))
        .Set("boardNumber", JsonValue::Int(boardNumber))
        .Set("levelNo", JsonValue::Int(levelNo))
        .Set("remainingMoves", JsonValue::Int(remainingMoves))
        .Set("presetNumbers", std::move(numbers))
        .Set("levelOfHardness", JsonValue::Int(levelOfHardness));
    return json;
}

GameData GameData::FromJson(const JsonView& json) {
    std::vector<int> numbers;
    for (const JsonView& element : json.GetArray("presetNumbers").Elements()) numbers.push_back(element.AsInt());
    return GameData(json.GetString("encodedLevel"), json.GetInt("boardNumber"), json.GetInt("levelNo"),
                    json.GetInt("remainingMoves"), std::move(numbers), json.GetInt("levelOfHardness"));
}

}  // namespace Src::Framework::LoaderSystem
