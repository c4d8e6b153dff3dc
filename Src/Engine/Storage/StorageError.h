#pragma once

#include <stdexcept>

namespace Engine::Storage {

// A file of the player's data could not be read or written. The message names the file and the reason.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another process holds the lock on a data folder (see FolderLock).
class FolderInUse : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace Engine::Storage
