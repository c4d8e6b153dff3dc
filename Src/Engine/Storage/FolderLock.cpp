#include "Engine/Storage/FolderLock.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Engine/Storage/StorageError.h"

namespace Engine::Storage {

#ifdef __EMSCRIPTEN__
// A page keeps its files in its own memory: there is no other process on them to keep out.
FolderLock::FolderLock(const std::filesystem::path&) {}
#else
FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw StorageError("Cannot lock the folder '" + folder.string() + "' with '" + path.string() +
                           "': " + std::strerror(errno));
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        throw StorageError("Cannot lock the folder '" + folder.string() + "': '" + path.string() +
                           "' is not a regular file");
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK) throw FolderInUse("The folder '" + folder.string() + "' is in use by another process");
        throw StorageError("Cannot lock the folder '" + folder.string() + "': " + std::strerror(error));
    }
}
#endif

FolderLock::~FolderLock() {
    // Closing the last descriptor of the file lets the lock go.
    if (descriptor >= 0) close(descriptor);
}

}  // namespace Engine::Storage
