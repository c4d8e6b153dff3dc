#pragma once

#include <filesystem>
#include <system_error>

#include "Engine/Storage/DataFolder.h"

namespace Testing {

// A data folder whose renames of broken files fail, as on a folder where the game may write files
// but not rename them (a sticky folder of another owner, a file locked by the system).
class RenameFailingFolder : public Engine::Storage::DataFolder {
public:
    using DataFolder::DataFolder;

protected:
    std::error_code Rename(const std::filesystem::path&, const std::filesystem::path&) const override {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
};

}  // namespace Testing
