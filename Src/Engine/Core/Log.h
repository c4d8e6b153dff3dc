#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine {

class LogCapture;

enum class LogLevel { Info, Warning, Error };

// The process-wide log. Lines go to stderr and, once a file is opened, to that file as well, so a
// player's report can come with the log of the session. Worker threads may log at any time.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // A log file that grows past this becomes `<path>.1` (one older file is kept) and a new one starts.
    static constexpr std::uintmax_t MaxFileBytes = 2 * 1024 * 1024;

    // Appends every following line to `path`. Returns false (and logs why) when the file cannot be
    // opened (a symlink in its place is not followed); logging then carries on to stderr alone.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static std::string_view LevelName(LogLevel level);

private:
    friend class LogCapture;

    static void Write(LogLevel level, std::string_view text);
    static void StartCapture(LogCapture& capture);
    static void StopCapture(LogCapture& capture);
};

}  // namespace Engine
