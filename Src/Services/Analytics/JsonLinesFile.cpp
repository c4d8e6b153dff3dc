#include "Services/Analytics/JsonLinesFile.h"

#include <string>
#include <system_error>
#include <utility>

#include "Engine/Core/Log.h"

namespace Services::Analytics {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path(std::move(path)) {}

bool JsonLinesFile::Append(std::string_view json) {
    std::lock_guard lock(mutex);
    if (!EnsureOpen()) return false;
    stream << json << '\n';
    stream.flush();
    if (stream) return true;
    if (!failureLogged) {
        Engine::Log::Warning("analytics: cannot write to " + path.string() + "; its lines are lost from now on");
        failureLogged = true;
    }
    // Reopen on the next line: the disk may have room again by then.
    stream.close();
    stream.clear();
    return false;
}

bool JsonLinesFile::EnsureOpen() {
    if (stream.is_open()) return true;
    // Opening a pipe put in the file's place would wait for a reader for ever.
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (!failureLogged) {
            Engine::Log::Warning("analytics: " + path.string() + " is not a regular file; its lines are lost from now on");
            failureLogged = true;
        }
        return false;
    }
    stream.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (stream.is_open()) return true;
    stream.clear();
    if (!failureLogged) {
        Engine::Log::Warning("analytics: cannot open " + path.string() + "; its lines are lost from now on");
        failureLogged = true;
    }
    return false;
}

}  // namespace Services::Analytics
