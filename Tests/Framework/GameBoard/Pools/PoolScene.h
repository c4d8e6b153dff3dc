#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::Pools::Testing {

// A scene with one effect pool under its own name, filled from `Effect` before each test.
template <class Pool, Engine::SceneObject& (*Effect)(Engine::World&)>
class PoolScene : public ::testing::Test {
protected:
    void SetUp() override {
        Main::BusSystem::ResetForTests();
        pool.Template = Effect;
        pool.WarmUp();
    }
    void TearDown() override { Main::BusSystem::ResetForTests(); }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Pool& pool = world.CreateObject(Pool::ObjectName).template AddComponent<Pool>();
};

}  // namespace Src::Framework::GameBoard::Pools::Testing
