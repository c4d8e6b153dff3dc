#pragma once

namespace Engine::Storage {

// Whether every file written so far is kept where the device keeps it. On the desktop a write is on
// the disk before it returns; in a browser each file's copy to IndexedDB commits a moment later, and
// the platform tells here how many are still on their way. A screen that follows a save asks before
// it shows.
class CommitWatch {
public:
    // How many written files are not committed yet; nullptr: every write is committed as it returns.
    using PendingCount = int (*)();

    CommitWatch() = delete;

    static void SetPendingCount(PendingCount count);
    static bool AllCommitted();

private:
    static inline PendingCount pendingCount = nullptr;
};

}  // namespace Engine::Storage
