#include "Engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Storage/BoundedFile.h"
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
    CheckReplaceable(path);
    std::filesystem::path temporaryPath;
    const int descriptor = CreateTemporary(path, temporaryPath);
    if (descriptor < 0) Fail("write", path, -descriptor);
    const int writeError = WriteAndSync(descriptor, text, sync);
    if (writeError != 0) {
        unlink(temporaryPath.c_str());
        Fail("write", path, writeError);
    }
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporaryPath.c_str());
        Fail("replace", path, error);
    }
    if (sync) SyncFolderOf(path);
    if (afterWrite != nullptr) afterWrite(path);
}

AtomicFile::AfterWrite AtomicFile::afterWrite = nullptr;

void AtomicFile::SetAfterWrite(AfterWrite hook) { afterWrite = hook; }

std::string AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    return BoundedFile::Read(path, maxBytes);
}

int AtomicFile::OpenForAppend(const std::filesystem::path& path, std::string& problem) {
    // Without blocking, so that a pipe put in the file's place does not hold the game up until it is found out.
    const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // A pipe with no reader answers ENXIO to a writer that will not wait.
        problem = errno == ELOOP   ? "it is a symbolic link, which is not followed"
                  : errno == ENXIO ? "it is not a regular file"
                                   : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        problem = "it is not a regular file";
        return -1;
    }
    return descriptor;
}

std::string AtomicFile::ProbeWrite(const std::filesystem::path& folder) {
    std::filesystem::path temporaryPath;
    const int descriptor = CreateTemporary(folder / ".write-check", temporaryPath);
    if (descriptor < 0) return std::strerror(-descriptor);
    close(descriptor);
    unlink(temporaryPath.c_str());
    return {};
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

// "<name>.tmp-<pid>-<tag>", as TemporaryPathFor makes them; the tag is hexadecimal (older games wrote
// decimal counters, which read the same).
std::optional<int> AtomicFile::WriterOfTemporary(const std::string& fileName) {
    const std::size_t mark = fileName.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const std::string tail = fileName.substr(mark + TemporaryMark.size());
    const std::size_t dash = tail.find('-');
    const auto allOf = [](const std::string& text, const char* digits, std::size_t longest) {
        return !text.empty() && text.size() <= longest && text.find_first_not_of(digits) == std::string::npos;
    };
    if (dash == std::string::npos || !allOf(tail.substr(0, dash), "0123456789", 9) ||
        !allOf(tail.substr(dash + 1), "0123456789abcdef", 16)) {
        return std::nullopt;
    }
    const int writer = std::stoi(tail.substr(0, dash));
    return writer > 0 ? std::optional<int>(writer) : std::nullopt;
}

// Same folder as the target, so the rename stays on one file system and is atomic. The process id
// tells a stray temporary from a live writer's; the random tag makes the name one nobody can plant in
// advance.
std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    std::uint64_t tag = 0;
    if (getentropy(&tag, sizeof tag) != 0) {
        static std::atomic<std::uint64_t> counter{0};
        tag = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (++counter << 48);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(tag));
    std::filesystem::path temporaryPath = path;
    temporaryPath += std::string(TemporaryMark) + std::to_string(getpid()) + "-" + hex;
    return temporaryPath;
}

// A descriptor of a file made just now, never one that was there before; or -errno.
int AtomicFile::CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporaryPath) {
    int error = EEXIST;
    for (int attempt = 0; attempt < 8 && error == EEXIST; ++attempt) {
        temporaryPath = TemporaryPathFor(path);
        const int descriptor =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor >= 0) return descriptor;
        error = errno;
    }
    return -error;
}

// A rename would put the new file in place of whatever has the name; only a file is ours to replace.
void AtomicFile::CheckReplaceable(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) Fail("write", path, EISDIR);
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        throw StorageError("Cannot write '" + path.string() + "': it is not a regular file");
    }
}

// Returns 0, or the errno of the first step that failed. The descriptor is closed either way.
int AtomicFile::WriteAndSync(int descriptor, std::string_view text, bool sync) {
    int error = 0;
    std::size_t written = 0;
    while (error == 0 && written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0) {
            error = EIO;
        } else if (errno != EINTR) {
            error = LastError();
        }
    }
    if (error == 0 && sync && fsync(descriptor) != 0) error = LastError();
    if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = LastError();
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
