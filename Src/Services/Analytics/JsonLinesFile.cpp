/*
 * Appends each JSON text and a line break to a file that is opened by the first Append, not by the
 * constructor. Append holds the mutex through opening, writing and closing, and the private
 * helpers rely on that lock without taking it themselves. A descriptor of -1 means closed, which
 * is how a failed write makes the next Append open the file again.
 */
#include "Services/Analytics/JsonLinesFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"

namespace Services::Analytics {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    std::lock_guard lock(mutex);
    CloseLocked();
}

bool JsonLinesFile::Append(std::string_view json) {
    std::lock_guard lock(mutex);
    if (!EnsureOpen()) return false;
    std::string line(json);
    line += '\n';
    // One write per line: with O_APPEND it lands whole at the end, even beside another writer.
    std::size_t written = 0;
    // After a short write the loop sends the rest: if 60 of 100 bytes were taken, the next pass
    // writes 40 from offset 60.
    while (written < line.size()) {
        const ssize_t count = write(descriptor, line.data() + written, line.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            ReportOnce(std::string("cannot write to it (") + (count < 0 ? std::strerror(errno) : "nothing written") +
                       ")");
            // Reopened on the next line: the disk may have room again by then.
            CloseLocked();
            return false;
        }
    }
    return true;
}

bool JsonLinesFile::EnsureOpen() {
    if (descriptor >= 0) return true;
    std::string problem;
    descriptor = Engine::Storage::AtomicFile::OpenForAppend(path, problem);
    if (descriptor >= 0) return true;
    ReportOnce("cannot open it: " + problem);
    return false;
}

void JsonLinesFile::CloseLocked() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

void JsonLinesFile::ReportOnce(const std::string& problem) {
    // The flag is never reset, so a later failure stays silent even if writing worked in between.
    if (failureLogged) return;
    failureLogged = true;
    Engine::Log::Warning("analytics: " + path.string() + ": " + problem + "; its lines are lost from now on");
}

}  // namespace Services::Analytics
