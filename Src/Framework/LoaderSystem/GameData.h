#pragma once

#include <string>
#include <vector>

#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/JsonWriter.h"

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
    // The text of ToJson(), written without the tree: the level list writes thousands of these.
    void WriteTo(Engine::Storage::JsonWriter& writer) const;
    // Missing members read as 0 or empty; unknown members are ignored.
    static GameData FromJson(const Engine::Storage::JsonView& json);

    friend bool operator==(const GameData&, const GameData&) = default;

private:
    // Calls `member(name, field)` for each field, in the order the record is written, so the tree and
    // the written text take their members from one list.
    template <class Member>
    void ForEachMember(Member&& member) const {
        member("encodedLevel", encodedLevel);
        member("boardNumber", boardNumber);
        member("levelNo", levelNo);
        member("remainingMoves", remainingMoves);
        member("presetNumbers", presetNumbers);
        member("levelOfHardness", levelOfHardness);
    }
};

}  // namespace Src::Framework::LoaderSystem
