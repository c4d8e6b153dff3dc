#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

namespace Services::Analytics {

// A file that grows by one JSON text per line. Lines are appended one by one with a single write each,
// so what was written before a crash stays readable; an old file is kept and added to. A file that
// cannot be written (a symlink planted in its place included, which is never followed) is reported
// once in the log and then ignored: analytics never stops the game.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `json` is one serialised JSON value without line breaks. Safe from any thread.
    bool Append(std::string_view json);
    const std::filesystem::path& Path() const { return path; }

private:
    bool EnsureOpen();
    void CloseLocked();
    void ReportOnce(const std::string& problem);

    std::filesystem::path path;
    std::mutex mutex;
    int descriptor = -1;
    bool failureLogged = false;
};

}  // namespace Services::Analytics
