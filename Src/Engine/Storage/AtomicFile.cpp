#include "Engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/Storage/StorageError.h"

namespace Engine::Storage {

namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int error) {
    throw StorageError("Cannot " + std::string(action) + " '" + path.string() + "': " + std::strerror(error));
}

// Some stdio failures leave errno unset; the caller still has to see that something went wrong.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text, Durability durability) {
    const bool sync = durability == Durability::Synced;
    const std::filesystem::path temporaryPath = TemporaryPathFor(path);
    const int writeError = WriteAndSync(temporaryPath, text, sync);
    if (writeError != 0) {
        std::remove(temporaryPath.c_str());
        Fail("write", path, writeError);
    }
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporaryPath.c_str());
        Fail("replace", path, error);
    }
    if (sync) SyncFolderOf(path);
}

std::string AtomicFile::Read(const std::filesystem::path& path) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) Fail("read", path, LastError());
    std::string text;
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    const int error = std::ferror(file) ? LastError() : 0;
    std::fclose(file);
    if (error != 0) Fail("read", path, error);
    return text;
}

// Same folder as the target, so the rename stays on one file system and is atomic. The process id and
// a counter keep two writers of the same file from sharing a temporary.
std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporaryPath = path;
    temporaryPath += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return temporaryPath;
}

// Returns 0, or the errno of the first step that failed. The file is closed either way.
int AtomicFile::WriteAndSync(const std::filesystem::path& temporaryPath, std::string_view text, bool sync) {
    errno = 0;
    std::FILE* file = std::fopen(temporaryPath.c_str(), "wb");
    if (file == nullptr) return LastError();
    int error = 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = LastError();
    if (error == 0 && std::fflush(file) != 0) error = LastError();
    if (error == 0 && sync && fsync(fileno(file)) != 0) error = LastError();
    if (std::fclose(file) != 0 && error == 0) error = LastError();
    return error;
}

// Makes the rename itself durable. Best effort: the new file is already in place if this fails.
void AtomicFile::SyncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace Engine::Storage
