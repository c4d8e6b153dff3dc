/*
 * Checks that a folder lock admits one holder per folder, ends with the object that holds it, and
 * refuses a lock file that is a symlink or a folder. A held lock shows as FolderInUse and an
 * unusable lock file as StorageError, so a caller can tell the two apart.
 */
#include "Engine/Storage/FolderLock.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Engine::Storage::FolderInUse;
using Engine::Storage::FolderLock;
using Engine::Storage::StorageError;

TEST(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    Testing::TemporaryFolder folder;
    Testing::TemporaryFolder other;
    auto first = std::make_unique<FolderLock>(folder.Path());
    EXPECT_THROW(FolderLock{folder.Path()}, FolderInUse);
    EXPECT_NO_THROW(FolderLock{other.Path()});
    // Destroying the holder is what releases the lock; the next line can succeed only after it.
    first.reset();
    EXPECT_NO_THROW(FolderLock{folder.Path()});
}

TEST(FolderLockTest, APlantedSymlinkOrAFolderInPlaceOfTheLockFileIsRefused) {
    Testing::TemporaryFolder folder;
    Testing::TemporaryFolder outside;
    std::filesystem::create_symlink(outside.Path() / "victim", folder.Path() / FolderLock::FileName);
    try {
        // Handlers are tried in order, so FolderInUse is singled out before StorageError is
        // considered.
        FolderLock lock(folder.Path());
        ADD_FAILURE() << "locked through a symlink";
    } catch (const FolderInUse&) {
        ADD_FAILURE() << "a symlink is no holder";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.Path().string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "victim"));

    Testing::TemporaryFolder second;
    std::filesystem::create_directory(second.Path() / FolderLock::FileName);
    EXPECT_THROW(FolderLock{second.Path()}, StorageError);
}

}  // namespace
