/*
 * Builds a small scene for checker tests and records what the code under test reports on the bus.
 * SetUp clears the global state, gives the pools their templates and subscribes the handlers; a
 * test then places tiles, runs frames and reads the recorded points and frame numbers. The world
 * and its objects belong to the fixture, so each test starts from a new scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"
#include "Framework/GameBoard/Pools/AnchorDisabler.h"
#include "Framework/GameBoard/Pools/AnchorPool.h"
#include "Framework/GameBoard/Pools/ExplosionPool.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Time.h"
#include "Framework/Main/UpdateLoop.h"

namespace Src::Framework::GameBoard::Checkers::Testing {

inline constexpr float FrameSeconds = 1.0f / 60.0f;
inline constexpr float ParticleFlightSeconds = 0.3f;

// Frames until a wait of `seconds` that began between frames is over: the first frame at or after it.
inline int FramesUntil(float seconds) {
    // The small tolerance keeps float error from adding a frame: 0.3 s may come out a hair above
    // 18 and must stay 18, while 0.24 s gives 14.4 and becomes 15.
    const float frames = seconds / FrameSeconds;
    const int whole = static_cast<int>(frames);
    return frames - static_cast<float>(whole) > 1e-3f ? whole + 1 : whole;
}

// A game scene cut down to what the checkers and the closer touch: nine columns of test tiles under one
// parent, the three effect pools, an update loop for the frame time, and ears on the bus.
class CheckerScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the handlers below subscribe, because a later one would drop
        // them.
        Main::BusSystem::ResetForTests();
        Main::Time::DeltaTime = 0.0f;
        Main::UpdateLoop::Instance();
        explosionPool.Template = [](Engine::World& w) -> Engine::SceneObject& { return w.CreateObject("Explosion"); };
        particlePool.Template = [](Engine::World& w) -> Engine::SceneObject& {
            Engine::SceneObject& particle = w.CreateObject("PointParticle");
            particle.AddComponent<Pools::PointParticle>().duration = ParticleFlightSeconds;
            return particle;
        };
        anchorPool.Template = [](Engine::World& w) -> Engine::SceneObject& {
            Engine::SceneObject& anchor = w.CreateObject("Anchor");
            anchor.AddComponent<Pools::AnchorDisabler>();
            return anchor;
        };
        // Warming up follows the templates, so that the pooled particles have the short flight
        // time the tests count on.
        explosionPool.WarmUp();
        particlePool.WarmUp();
        anchorPool.WarmUp();
        Main::BusSystem::AddPointsEvent.Add(this, &CheckerScene::OnAddPoints);
        Main::BusSystem::GameCheckEvent.Add(this, &CheckerScene::OnGameCheck);
        Main::BusSystem::BoardCheckEvent.Add(this, &CheckerScene::OnBoardCheck);
    }

    void TearDown() override {
        // The bus holds pointers to this fixture, which is destroyed soon after; the reset drops
        // them before another test raises an event.
        Main::BusSystem::ResetForTests();
        Main::Time::DeltaTime = 0.0f;
    }

    // Both lists grow together, so an index names the same credit in both until a test clears
    // credited alone.
    void OnAddPoints(int points) {
        credited.push_back(points);
        creditFrames.push_back(Frame());
    }
    void OnGameCheck() { gameCheckFrames.push_back(Frame()); }
    void OnBoardCheck() { boardCheckFrames.push_back(Frame()); }

    std::uint64_t Frame() const { return world.GetClock().FrameCount(); }
    int TotalPoints() const { return std::accumulate(credited.begin(), credited.end(), 0); }

    // Appends a tile to the open end of a column, in its cell.
    NumberSystem::NumberTransform& AddTile(int column, int number) {
        // The list size before the append is the new tile's row: the third tile of a column gets
        // row 2. The column must be from 0 to ColumnCount - 1, as the index is not checked.
        auto& list = columns[static_cast<std::size_t>(column)].NumberList;
        Engine::SceneObject& object = NumberSystem::Testing::BuildTile(world);
        object.SetParent(&numberParent);
        object.SetPosition(BoardGeometry::CellCenter(column, static_cast<int>(list.size())));
        auto& tile = *object.GetComponent<NumberSystem::NumberTransform>();
        tile.Number = number;
        tile.Row = static_cast<int>(list.size());
        list.emplace_back(tile);
        return tile;
    }

    void Fill(int column, const std::vector<int>& numbers) {
        for (int number : numbers) AddTile(column, number);
    }

    std::vector<int> NumbersIn(int column) const {
        std::vector<int> numbers;
        for (const auto& tile : columns[static_cast<std::size_t>(column)].NumberList) {
            // An emptied reference shows as -1, so a destroyed tile left in a list fails the
            // comparison instead of going unnoticed.
            numbers.push_back(tile ? tile->Number : -1);
        }
        return numbers;
    }

    // Leaves no free particle, as in a chain that has used them all.
    void ExhaustParticles() {
        // Asking for a particle also takes it, so the loop ends when the pool answers null.
        while (particlePool.GetObject({}) != nullptr) {
        }
    }

    // The order of these members matters: the world is built first, because the platform and the
    // scene objects are made from it, and it is destroyed last, after the references in columns.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    std::vector<Column> columns = std::vector<Column>(BoardGeometry::ColumnCount);
    Engine::SceneObject& numberParent = world.CreateObject("Numbers");
    Engine::SceneObject& scoreLabel = world.CreateObject("ScoreLabel");
    Pools::ExplosionPool& explosionPool = world.CreateObject("ExplosionPool").AddComponent<Pools::ExplosionPool>();
    Pools::PointParticlePool& particlePool =
        world.CreateObject("PointParticlePool").AddComponent<Pools::PointParticlePool>();
    Pools::AnchorPool& anchorPool = world.CreateObject("AnchorPool").AddComponent<Pools::AnchorPool>();

    std::vector<int> credited;
    std::vector<std::uint64_t> creditFrames;
    std::vector<std::uint64_t> gameCheckFrames;
    std::vector<std::uint64_t> boardCheckFrames;
};

}  // namespace Src::Framework::GameBoard::Checkers::Testing
