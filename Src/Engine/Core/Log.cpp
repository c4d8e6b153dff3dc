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

// The open log file, where it lives and how long it is, so that it can be started afresh when full.
struct LogFileState {
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t bytes = 0;
};

LogFileState& State() {
    static LogFileState state;
    return state;
}

std::FILE*& LogFile() { return State().file; }

// Without blocking, and only a regular file: a pipe put in its place must not hold the game up, and a
// symlink planted there must not send the lines to a file elsewhere. nullptr with `problem` set.
std::FILE* OpenForAppend(const std::filesystem::path& path, std::string& problem, std::uintmax_t& bytes) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // A pipe with no reader answers ENXIO to a writer that will not wait.
        problem = errno == ELOOP   ? "it is a symbolic link, which is not followed"
                  : errno == ENXIO ? "it is not a regular file"
                                   : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    std::FILE* file = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(descriptor, "a") : nullptr;
    if (file == nullptr) {
        close(descriptor);
        problem = "it is not a regular file";
        return nullptr;
    }
    bytes = static_cast<std::uintmax_t>(info.st_size);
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

// A full log becomes the one older file, replacing the one before it, and a new log starts: the log
// never takes more than twice its limit of the player's disk.
void StartNewFileLocked() {
    LogFileState& state = State();
    CloseFileLocked();
    std::filesystem::path older = state.path;
    older += ".1";
    std::string problem;
    std::uintmax_t bytes = 0;
    if (std::rename(state.path.c_str(), older.c_str()) == 0) state.file = OpenForAppend(state.path, problem, bytes);
    state.bytes = bytes;
    if (state.file == nullptr) {
        std::fputs(FormatLine(LogLevel::Warning, "The log file '" + LogText::Escape(state.path.string()) +
                                                     "' is full and cannot be started afresh; the log goes to stderr alone")
                       .c_str(),
                   stderr);
    }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::filesystem::path& path) {
    std::string problem;
    std::uintmax_t bytes = 0;
    std::FILE* file = OpenForAppend(path, problem, bytes);
    if (file == nullptr) {
        Warning("Cannot open the log file '" + path.string() + "': " + problem);
        return false;
    }
    std::lock_guard lock(LogMutex());
    CloseFileLocked();
    State() = LogFileState{file, path, bytes};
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
        State().bytes += line.size();
        if (State().bytes > MaxFileBytes) StartNewFileLocked();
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
