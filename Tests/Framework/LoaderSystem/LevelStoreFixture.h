/*
 * Gives each storage test a data folder of its own: GameStorage points at it between SetUp and
 * TearDown, and the helpers read, write and list files in that same folder. A subclass that
 * overrides SetUp or TearDown has to call these versions too.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    // The copies of a broken file kept aside, "<name>.broken-<UTC time>".
    std::vector<std::filesystem::path> KeptAside(const std::string& name) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(temporary.Path())) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            if (entry.path().filename().string().rfind(name + ".broken-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    ::Testing::TemporaryFolder temporary;
    // Built from the path of `temporary`, so it must stay declared after it.
    Engine::Storage::DataFolder folder{temporary.Path()};
};

}  // namespace Src::Framework::LoaderSystem::Testing
