#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Testing {

// A database document that a test rewrites while the database watches it. Every write replaces the
// file in one step and moves its modification time on, so the watcher never reads half a file and
// never misses a change that happens to keep the size.
class DocumentFile {
public:
    explicit DocumentFile(std::filesystem::path path) : path(std::move(path)) {}

    void Write(std::string_view text) {
        const auto staging = path.string() + ".new";
        {
            std::ofstream out(staging, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        ++writes;
        std::filesystem::last_write_time(
            staging, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(writes));
        std::filesystem::rename(staging, path);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    int writes = 0;
};

}  // namespace Testing
