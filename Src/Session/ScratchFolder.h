#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace Session {

// A data folder of its own for a run that must leave the player's folder alone, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / (prefix + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace Session
