#include "Engine/Storage/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Engine/Storage/StorageError.h"

namespace Engine::Storage {

namespace {

// Some failures leave errno unset; the caller still has to see that something went wrong.
int LastReadError() { return errno != 0 ? errno : EIO; }

class Descriptor {
public:
    explicit Descriptor(int value) : value(value) {}
    ~Descriptor() {
        if (value >= 0) close(value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int value;
};

}  // namespace

std::string BoundedFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    const std::string name = "'" + path.string() + "'";
    // Opened without blocking: opening a pipe with no writer would otherwise wait for one.
    errno = 0;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.value < 0) throw StorageError("Cannot read " + name + ": " + std::strerror(LastReadError()));
    struct stat info {};
    if (fstat(file.value, &info) != 0) throw StorageError("Cannot read " + name + ": " + std::strerror(LastReadError()));
    if (S_ISDIR(info.st_mode)) throw StorageError("Cannot read " + name + ": " + std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) throw StorageError("Cannot read " + name + ": it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw StorageError("Cannot read " + name + ": it is " + std::to_string(info.st_size) +
                           " bytes, over the limit of " + std::to_string(maxBytes) + " bytes");
    }
    return ReadDescriptor(file.value, name, maxBytes);
}

std::string BoundedFile::ReadDescriptor(int descriptor, const std::string& name, std::size_t maxBytes) {
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // One byte past the bound is enough to know that there is more than the bound allows: a file
        // that grew after it was measured, or a stream that never ends.
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t count = read(descriptor, buffer, wanted);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
            if (text.size() > maxBytes) {
                throw StorageError("Cannot read " + name + ": it is over the limit of " + std::to_string(maxBytes) +
                                   " bytes");
            }
        } else if (count == 0) {
            return text;
        } else if (errno != EINTR) {
            throw StorageError("Cannot read " + name + ": " + std::strerror(LastReadError()));
        }
    }
}

}  // namespace Engine::Storage
