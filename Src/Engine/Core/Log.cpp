#include "Engine/Core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/LogText.h"

namespace Engine {

namespace {

// All state lives behind one mutex: a line is written whole, never interleaved with another thread's.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::FILE*& LogFile() {
    static std::FILE* file = nullptr;
    return file;
}

// The newest capture is the one that records; older ones wait until it ends.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::string FormatLine(LogLevel level, std::string_view text) {
    std::string line = "[";
    line += Log::LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    return line;
}

void CloseFileLocked() {
    if (LogFile() != nullptr) std::fclose(LogFile());
    LogFile() = nullptr;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::filesystem::path& path) {
    // Without blocking, and only a regular file: a pipe put in its place must not hold the game up.
    const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    const bool regular = descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    const int error = descriptor < 0 ? errno : 0;
    std::FILE* file = regular ? fdopen(descriptor, "a") : nullptr;
    if (file == nullptr) {
        if (descriptor >= 0) close(descriptor);
        Warning("Cannot open the log file '" + path.string() +
                "': " + (error != 0 ? std::strerror(error) : "it is not a regular file"));
        return false;
    }
    std::lock_guard lock(LogMutex());
    CloseFileLocked();
    LogFile() = file;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(LogMutex());
    CloseFileLocked();
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "UNKNOWN";
}

void Log::Write(LogLevel level, std::string_view rawText) {
    // Much of what is logged quotes outside text, so every line is escaped here, in one place.
    const std::string text = LogText::Escape(rawText);
    const std::string line = FormatLine(level, text);
    std::lock_guard lock(LogMutex());
    if (Captures().empty()) {
        std::fputs(line.c_str(), stderr);
    } else {
        Captures().back()->Record(level, text);
    }
    // Flushed at once so the last lines before a crash are on disk.
    if (LogFile() != nullptr) {
        std::fputs(line.c_str(), LogFile());
        std::fflush(LogFile());
    }
}

void Log::StartCapture(LogCapture& capture) {
    std::lock_guard lock(LogMutex());
    Captures().push_back(&capture);
}

void Log::StopCapture(LogCapture& capture) {
    std::lock_guard lock(LogMutex());
    std::erase(Captures(), &capture);
}

}  // namespace Engine
