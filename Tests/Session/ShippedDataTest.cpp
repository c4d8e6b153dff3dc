/*
 * Looks for a data file relative to the folder the program runs from. Folders lists the candidates
 * in order, the installed prefix before the build folder, and Find returns the first that holds
 * the file. When none does, the log names the places tried. Scratch folders stand in for the
 * installation, so the tests do not depend on where the program really is.
 */
#include "Session/ShippedData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Session::ShippedData;

// The content does not matter, as the tests only compare paths.
void WriteFile(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "{}";
}

TEST(ShippedData, LooksBesideTheInstalledPrefixThenInTheBuildFolder) {
    const auto folders = ShippedData::Folders("/opt/games/bin/");
    ASSERT_EQ(folders.size(), 2u);
    // One level up from bin and then down into share. The second candidate stays inside bin.
    EXPECT_EQ(folders[0], std::filesystem::path("/opt/games/share/tenshot"));
    EXPECT_EQ(folders[1], std::filesystem::path("/opt/games/bin/share/tenshot"));
    // Without the trailing separator the same folders come out.
    EXPECT_EQ(ShippedData::Folders("/opt/games/bin"), folders);
}

TEST(ShippedData, FindsTheFileWhereverTheProgramWasMoved) {
    struct Case {
        const char* name;
        const char* placedAt;  // below the scratch folder
    };
    const Case cases[] = {
        {"installed prefix", "share/tenshot/database.json"},
        {"build folder", "bin/share/tenshot/database.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TemporaryFolder scratch;
        WriteFile(scratch.Path() / c.placedAt);
        // Joining an empty name leaves a trailing separator, as in the program folder above. In
        // the first case bin itself is never created, so the way up from it has to be worked out
        // on the path's text: the system would not walk through a folder that does not exist.
        const auto found = ShippedData::Find(scratch.Path() / "bin" / "", "database.json");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (scratch.Path() / c.placedAt).lexically_normal());
    }
}

TEST(ShippedData, NamesEveryPlaceItLookedWhenNothingIsThere) {
    Testing::TemporaryFolder scratch;
    // A folder of that name is not the file.
    std::filesystem::create_directories(scratch.Path() / "share" / "tenshot" / "database.json");
    Engine::LogCapture log;
    EXPECT_FALSE(ShippedData::Find(scratch.Path() / "bin" / "", "database.json").has_value());
    const auto installed = (scratch.Path() / "share/tenshot/database.json").lexically_normal().string();
    const auto build = (scratch.Path() / "bin/share/tenshot/database.json").lexically_normal().string();
    EXPECT_TRUE(log.Contains(installed)) << "the log should name " << installed;
    EXPECT_TRUE(log.Contains(build)) << "the log should name " << build;

    // With no program folder there is no place to name, so the log has to say that it is unknown.
    Engine::LogCapture unknown;
    EXPECT_FALSE(ShippedData::Find("", "database.json").has_value());
    EXPECT_TRUE(unknown.Contains("unknown"));
}

}  // namespace
