#pragma once

#include <filesystem>

namespace Engine::Platform::Web {

// Keeps the player's data folder in the browser's IndexedDB, so progress and preferences outlive a
// reload or a closed tab. The folder is a normal folder while the game runs; after every atomic write
// the whole folder is copied to IndexedDB, one copy at a time, with a last one when the page is hidden.
// The page can ask how many writes are still on their way (Module.tenshotStorage.pending()).
class BrowserStorage {
public:
    // Mounts `folder`, fills it from IndexedDB and then calls `ready` (once, from the browser's event
    // loop). A browser that refuses IndexedDB (private windows of some browsers) still plays: the
    // folder then lasts as long as the page, and that is logged.
    static void Mount(const std::filesystem::path& folder, void (*ready)());

    // Starts copying the folder to IndexedDB; called by every atomic write in the folder.
    static void Persist(const std::filesystem::path& written);
};

}  // namespace Engine::Platform::Web
