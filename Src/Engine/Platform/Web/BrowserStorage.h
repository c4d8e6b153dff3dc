#pragma once

#include <filesystem>

namespace Engine::Platform::Web {

// Keeps the player's data folder in the browser's IndexedDB, so progress and preferences outlive a
// reload or a closed tab. The folder is a normal folder while the game runs; every atomic write is
// copied to IndexedDB in a transaction of its own, and files changed otherwise (appended to) go when
// the page is hidden. The engine's CommitWatch, and the page (Module.tenshotStorage.pending()), can
// ask how many copies are still on their way.
class BrowserStorage {
public:
    // Mounts `folder`, fills it from IndexedDB and then calls `ready` (once, from the browser's event
    // loop). A browser that refuses IndexedDB (private windows of some browsers) still plays: the
    // folder then lasts as long as the page, and that is logged.
    static void Mount(const std::filesystem::path& folder, void (*ready)());

    // Starts copying this one file to IndexedDB; called by every atomic write in the folder.
    static void Persist(const std::filesystem::path& written);
};

}  // namespace Engine::Platform::Web
