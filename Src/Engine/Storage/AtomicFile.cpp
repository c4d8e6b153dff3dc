#include "Engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"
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
    if (afterWrite != nullptr) afterWrite(path);
}

AtomicFile::AfterWrite AtomicFile::afterWrite = nullptr;

void AtomicFile::SetAfterWrite(AfterWrite hook) { afterWrite = hook; }

std::string AtomicFile::Read(const std::filesystem::path& path) {
    // Opened without blocking and read only when it is a regular file: a pipe or a device put where a
    // data file belongs must not hold the game up.
    errno = 0;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) Fail("read", path, LastError());
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        if (S_ISDIR(info.st_mode)) Fail("read", path, EISDIR);
        throw StorageError("Cannot read '" + path.string() + "': it is not a regular file");
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = LastError();
            close(descriptor);
            Fail("read", path, error);
        }
    }
    close(descriptor);
    return text;
}

int AtomicFile::RemoveStrayTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::optional<int> writer = WriterOfTemporary(entry->path().filename().string());
        // A live writer's temporary is about to be renamed into place; only a dead one's is stray.
        if (!writer || *writer == getpid() || kill(*writer, 0) == 0 || errno == EPERM) continue;
        std::error_code ignored;
        if (std::filesystem::remove(entry->path(), ignored)) ++removed;
    }
    if (removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " temporary file(s) of writes that were cut short in '" +
                  folder.string() + "'");
    }
    return removed;
}

// "<name>.tmp-<pid>-<n>", as TemporaryPathFor makes them.
std::optional<int> AtomicFile::WriterOfTemporary(const std::string& fileName) {
    const std::size_t mark = fileName.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const std::string tail = fileName.substr(mark + TemporaryMark.size());
    const std::size_t dash = tail.find('-');
    const auto allDigits = [](const std::string& text) {
        return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1))) {
        return std::nullopt;
    }
    const int writer = std::stoi(tail.substr(0, dash));
    return writer > 0 ? std::optional<int>(writer) : std::nullopt;
}

// Same folder as the target, so the rename stays on one file system and is atomic. The process id and
// a counter keep two writers of the same file from sharing a temporary.
std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporaryPath = path;
    temporaryPath += std::string(TemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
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
