#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace Services::Analytics {

// A file that grows by one JSON text per line. Lines are appended and flushed one by one, so what was
// written before a crash stays readable; an old file is kept and added to. A file that cannot be
// written is reported once in the log and then ignored: analytics never stops the game.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `json` is one serialised JSON value without line breaks. Safe from any thread.
    bool Append(std::string_view json);
    const std::filesystem::path& Path() const { return path; }

private:
    bool EnsureOpen();

    std::filesystem::path path;
    std::mutex mutex;
    std::ofstream stream;
    bool failureLogged = false;
};

}  // namespace Services::Analytics
