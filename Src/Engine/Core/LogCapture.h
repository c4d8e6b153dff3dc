#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine {

// Records every log line while it lives and keeps them off stderr, so a test can check what was
// reported without cluttering its output. When captures overlap, the newest one records.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view substring) const;

private:
    friend class Log;

    void Record(LogLevel level, std::string_view text);

    mutable std::mutex mutex;
    std::vector<Line> lines;
};

}  // namespace Engine
