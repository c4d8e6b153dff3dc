#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

namespace Src::Framework::Player::Testing {

// A board of nine columns in a world of its own. Each text lists one column's digits from the top
// down, starting at column 0; columns left out are empty.
struct PlayerBoard {
    explicit PlayerBoard(const std::vector<std::string>& columnDigits) {
        for (std::size_t column = 0; column < columnDigits.size(); ++column) {
            for (const char digit : columnDigits[column]) {
                auto& tile = world.CreateObject("Tile").AddComponent<GameBoard::NumberSystem::NumberTransform>();
                tile.Number = digit - '0';
                columns[column].NumberList.push_back(tile);
            }
        }
    }

    Engine::World world;
    std::vector<GameBoard::Column> columns = std::vector<GameBoard::Column>(GameBoard::BoardGeometry::ColumnCount);
};

// Seeds the shared generator so that the next walk over the columns starts at `column`: the walk's
// first draw is its start position.
inline void StartNextWalkAt(int column) {
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
        Engine::Random::Seed(seed);
        if (Engine::Random::Range(0, GameBoard::BoardGeometry::ColumnCount) == column) {
            Engine::Random::Seed(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed starts a walk at column " << column;
}

}  // namespace Src::Framework::Player::Testing
