#include "Services/Analytics/JsonLinesFile.h"

#include <string>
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
