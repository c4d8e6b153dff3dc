/*
 * Gives a test a directory of its own that lasts as long as the object: the constructor creates it
 * and the destructor deletes the whole tree. Copying is off, because two owners would both delete
 * the same folder.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace Testing {

// A fresh, empty folder under the system temp folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() : path(MakeUniquePath()) { std::filesystem::create_directories(path); }
    ~TemporaryFolder() {
        // The overload with an error code does not throw for file system errors, so a failed
        // clean-up cannot end the test program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    static std::filesystem::path MakeUniquePath() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one program apart.
        const std::string name = "tenshot-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
        // Process ids come round again, so a folder left by an earlier run that never cleaned up
        // may have this name.
        std::filesystem::remove_all(candidate);
        return candidate;
    }

    std::filesystem::path path;
};

}  // namespace Testing
