#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/GameStorage.h"

namespace Src::Framework::LoaderSystem::Testing {

// The game's data folder is a fresh temporary one for each test.
class LevelStoreFixture : public ::testing::Test {
protected:
    void SetUp() override { GameStorage::SetFolder(&folder); }
    void TearDown() override { GameStorage::SetFolder(nullptr); }

    std::string Read(const char* name) const { return folder.ReadAllText(name); }
    void Write(const char* name, const std::string& text) const { folder.WriteAllText(name, text); }
    bool Exists(const char* name) const { return folder.Exists(name); }

    ::Testing::TemporaryFolder temporary;
    Engine::Storage::DataFolder folder{temporary.Path()};
};

}  // namespace Src::Framework::LoaderSystem::Testing
