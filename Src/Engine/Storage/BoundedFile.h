#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine::Storage {

// Reads outside files whole, within a bound, the way every reader of the game and its tools must:
// the file's type and size are looked at before anything is read, so a pipe nobody writes to, a
// device that never ends or a huge sparse file costs an error, never a wait or the memory.
class BoundedFile {
public:
    // Throws StorageError, naming the file, when it is missing, cannot be read, is not a regular file
    // (a pipe, a device, a folder), or holds more than `maxBytes` (found out before reading, and again
    // while reading for a file that grows meanwhile).
    static std::string Read(const std::filesystem::path& path, std::size_t maxBytes);

    // What an already open descriptor gives (standard input when it is meant to be read) up to its
    // end; throws StorageError, calling it `name`, past `maxBytes` or when reading fails.
    static std::string ReadDescriptor(int descriptor, const std::string& name, std::size_t maxBytes);
};

}  // namespace Engine::Storage
