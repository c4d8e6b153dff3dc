/*
 * Checks the search for a font file by name in a list of folders, using empty temporary folders
 * filled with made-up files.
 */
#include "Engine/Platform/Sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Storage/TemporaryFolder.h"

namespace Engine::Platform::Sdl {
namespace {

namespace fs = std::filesystem;

// The content is no real font, which is enough because the search goes by file name.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "font";
}

TEST(FontLocatorTest, AFileRightInAFolderWinsOverOneDeeperDown) {
    Testing::TemporaryFolder root;
    const fs::path first = root.Path() / "first";
    const fs::path second = root.Path() / "second";
    Touch(first / "deep/er/DejaVuSans.ttf");
    Touch(second / "DejaVuSans.ttf");
    // The first folder comes earlier in the list, yet its deeper file loses: the folders
    // themselves are checked before the search goes below them.
    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", {first, second}), second / "DejaVuSans.ttf");
}

TEST(FontLocatorTest, SearchesBelowTheFoldersWhenItIsNotWhereExpected) {
    Testing::TemporaryFolder root;
    Touch(root.Path() / "truetype/other/DejaVuSans-Bold.ttf");
    Touch(root.Path() / "truetype/other/DejaVuSans-BoldOblique.ttf");
    const fs::path missing = root.Path() / "no-such-folder";
    // The missing folder is passed over without ending the search, and the BoldOblique file is no
    // match because the whole name must agree.
    EXPECT_EQ(FontLocator::Find("DejaVuSans-Bold.ttf", {missing, root.Path()}),
              root.Path() / "truetype/other/DejaVuSans-Bold.ttf");
}

TEST(FontLocatorTest, AMissingFontGivesAnEmptyPath) {
    Testing::TemporaryFolder root;
    // A folder of the same name is no font.
    fs::create_directories(root.Path() / "DejaVuSans.ttf");
    EXPECT_TRUE(FontLocator::Find("DejaVuSans.ttf", {root.Path()}).empty());
}

}  // namespace
}  // namespace Engine::Platform::Sdl
