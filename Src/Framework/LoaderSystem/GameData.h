#pragma once

#include <string>
#include <vector>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// One level as stored in the level list and delivered by the database. The fields carry the names of
// their JSON members, and are written in this order.
struct GameData {
    // The board in the encoded level string format.
    std::string encodedLevel;
    // Which board template the game scene builds.
    int boardNumber = 0;
    // Counted from 0; the game shows levelNo + 1 and scores with it as the multiplier.
    int levelNo = 0;
    int remainingMoves = 0;
    // The first numbers the player gets, before the chooser takes over; may be empty.
    std::vector<int> presetNumbers;
    // Kept through storage and downloads; nothing in the game reads it.
    int levelOfHardness = 0;

    GameData() = default;
    GameData(std::string encodedLevel, int boardNumber, int levelNo, int remainingMoves, std::vector<int> presetNumbers,
             int levelOfHardness);

    Engine::Storage::JsonValue ToJson() const;
    // Missing members read as 0 or empty; unknown members are ignored.
    static GameData FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace Src::Framework::LoaderSystem
