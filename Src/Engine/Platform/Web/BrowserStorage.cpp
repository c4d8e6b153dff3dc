#include "Engine/Platform/Web/BrowserStorage.h"

#include <emscripten.h>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/CommitWatch.h"

namespace Engine::Platform::Web {

namespace {

void (*whenReady)() = nullptr;

// The folder is filled from IndexedDB once, by the browser file system's own copy. After that each
// saved file is put into the same database, in the same record form, in a transaction of its own:
// a few hundred bytes that commit in milliseconds, instead of a copy of the whole folder queued
// behind the last one. A write counts as pending until its transaction completes or fails.
EM_JS(void, MountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = { database: null, started: 0, finished: 0, failed: 0, stored: {} };
    state.pending = function() { return state.started - state.finished; };
    state.end = function(name, error) {
        state.finished++;
        if (error) { state.failed++; console.error("Saving " + name + " failed: " + error); }
    };
    // One file, as it is now; a file that is gone by the time it is copied has nothing to copy.
    state.save = function(name) {
        if (!state.database) return;
        var stat;
        var contents;
        try {
            stat = FS.stat(name);
            if (!FS.isFile(stat.mode)) return;
            contents = FS.readFile(name);
        } catch (e) {
            return;
        }
        state.started++;
        var done = false;
        var end = function(error) { if (!done) { done = true; state.end(name, error); } };
        try {
            var transaction = state.database.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            transaction.oncomplete = function() { state.stored[name] = stat.mtime.getTime(); end(null); };
            transaction.onerror = function(event) { end(transaction.error || "unknown error"); event.preventDefault(); };
            transaction.onabort = function() { end(transaction.error || "aborted"); };
            transaction.objectStore(IDBFS.DB_STORE_NAME).put(
                { "timestamp": stat.mtime, "mode": stat.mode, "contents": contents }, name);
        } catch (e) {
            end(e);
        }
    };
    // Files the game appends to without a whole write (the log, the session records) go when the
    // page is hidden or closed, each in its own transaction too.
    state.saveChanged = function() {
        var names;
        try { names = FS.readdir(path); } catch (e) { return; }
        names.forEach(function(entry) {
            if (entry === "." || entry === ".." || entry.indexOf(".tmp-") >= 0) return;
            var name = path + "/" + entry;
            try {
                var stat = FS.stat(name);
                if (FS.isFile(stat.mode) && state.stored[name] !== stat.mtime.getTime()) state.save(name);
            } catch (e) {}
        });
    };
    // For the page's own tools: the whole folder, file by file.
    state.persist = state.saveChanged;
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
        try {
            FS.readdir(path).forEach(function(entry) {
                var name = path + "/" + entry;
                try { state.stored[name] = FS.stat(name).mtime.getTime(); } catch (e) {}
            });
        } catch (e) {}
        IDBFS.getDB(path, function(openError, database) {
            if (openError) {
                console.warn("The game's data lasts only as long as this page: " + openError);
            } else {
                state.database = database;
            }
            document.addEventListener("visibilitychange", function() {
                if (document.visibilityState === "hidden") state.saveChanged();
            });
            window.addEventListener("pagehide", function() { state.saveChanged(); });
            Module._tenshot_storage_ready();
        });
    });
});

EM_JS(void, SaveFile, (const char* name), {
    if (Module.tenshotStorage) Module.tenshotStorage.save(UTF8ToString(name));
});

EM_JS(int, PendingSaves, (), {
    return Module.tenshotStorage ? Module.tenshotStorage.pending() : 0;
});

int CountPendingSaves() { return PendingSaves(); }

}  // namespace

void BrowserStorage::Mount(const std::filesystem::path& folder, void (*ready)()) {
    whenReady = ready;
    Storage::AtomicFile::SetAfterWrite(&BrowserStorage::Persist);
    Storage::CommitWatch::SetPendingCount(&CountPendingSaves);
    MountFolder(folder.c_str());
}

void BrowserStorage::Persist(const std::filesystem::path& written) { SaveFile(written.c_str()); }

}  // namespace Engine::Platform::Web

extern "C" EMSCRIPTEN_KEEPALIVE void tenshot_storage_ready() {
    if (Engine::Platform::Web::whenReady != nullptr) Engine::Platform::Web::whenReady();
}
