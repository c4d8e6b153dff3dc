#include "Engine/Platform/Web/BrowserStorage.h"

#include <emscripten.h>

#include "Engine/Storage/AtomicFile.h"

namespace Engine::Platform::Web {

namespace {

void (*whenReady)() = nullptr;

// The copies to IndexedDB are queued in the page: while one runs, any number of further writes ask
// for one more, which starts when it ends, so the last write always reaches IndexedDB.
EM_JS(void, MountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = { running: false, requested: 0, finished: 0, failed: 0 };
    state.pending = function() { return state.requested - state.finished; };
    state.run = function() {
        if (state.running || state.finished >= state.requested) return;
        state.running = true;
        var upTo = state.requested;
        FS.syncfs(false, function(error) {
            state.running = false;
            if (error) { state.failed++; console.error("Saving the game's data failed: " + error); }
            state.finished = upTo;
            state.run();
        });
    };
    state.persist = function() { state.requested++; state.run(); };
    Module.tenshotStorage = state;
    try { FS.mkdirTree(path); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("The game's data lasts only as long as this page: " + e);
        Module._tenshot_storage_ready();
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.warn("The game's saved data could not be read: " + error);
        // A tab that is hidden or closed gets one last copy on its way.
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden") state.persist();
        });
        window.addEventListener("pagehide", function() { state.persist(); });
        Module._tenshot_storage_ready();
    });
});

EM_JS(void, RequestPersist, (), {
    if (Module.tenshotStorage) Module.tenshotStorage.persist();
});

}  // namespace

void BrowserStorage::Mount(const std::filesystem::path& folder, void (*ready)()) {
    whenReady = ready;
    Storage::AtomicFile::SetAfterWrite(&BrowserStorage::Persist);
    MountFolder(folder.c_str());
}

void BrowserStorage::Persist(const std::filesystem::path&) { RequestPersist(); }

}  // namespace Engine::Platform::Web

extern "C" EMSCRIPTEN_KEEPALIVE void tenshot_storage_ready() {
    if (Engine::Platform::Web::whenReady != nullptr) Engine::Platform::Web::whenReady();
}
