/*
 * Opens libcurl at run time and fills a table of function pointers from it, so the rest of the
 * code calls curl through that table. The first call of Get or Problem runs the load, and both
 * then read the same stored result. A failed load is kept too and is not tried again while the
 * process runs.
 */
#include "Services/Network/CurlLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include "Engine/Core/Log.h"

namespace Services::Network {

namespace {

template <typename Function>
bool FindFunction(void* opened, const char* name, Function& function) {
    // dlsym gives an untyped address, so nothing checks that the name fits the pointer's type; a
    // mismatched pair compiles and breaks when called.
    function = reinterpret_cast<Function>(dlsym(opened, name));
    return function != nullptr;
}

}  // namespace

// Returns an empty string on success, otherwise the reason. The library stays open, because the
// stored pointers lead into it.
std::string CurlLibrary::Open() {
    // Local, so its symbols never stand in for anything else the game has loaded.
    void* opened = dlopen(FileName, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
        // Read once into a variable, since dlerror clears its message and a second call would give
        // null.
        const char* why = dlerror();
        return std::string("cannot open ") + FileName + (why != nullptr ? std::string(": ") + why : std::string());
    }
    decltype(&::curl_version_info) versionInfo = nullptr;
    decltype(&::curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing name and leaves later pointers unfilled, so the table
    // is usable only after Open succeeds.
    const bool found =
        FindFunction(opened, "curl_version_info", versionInfo) && FindFunction(opened, "curl_global_init", globalInit) &&
        FindFunction(opened, "curl_easy_init", easyInit) && FindFunction(opened, "curl_easy_setopt", easySetopt) &&
        FindFunction(opened, "curl_easy_getinfo", easyGetinfo) && FindFunction(opened, "curl_easy_perform", easyPerform) &&
        FindFunction(opened, "curl_easy_cleanup", easyCleanup) &&
        FindFunction(opened, "curl_easy_strerror", easyStrerror) && FindFunction(opened, "curl_multi_init", multiInit) &&
        FindFunction(opened, "curl_multi_add_handle", multiAddHandle) &&
        FindFunction(opened, "curl_multi_remove_handle", multiRemoveHandle) &&
        FindFunction(opened, "curl_multi_perform", multiPerform) && FindFunction(opened, "curl_multi_poll", multiPoll) &&
        FindFunction(opened, "curl_multi_wakeup", multiWakeup) &&
        FindFunction(opened, "curl_multi_info_read", multiInfoRead) &&
        FindFunction(opened, "curl_multi_cleanup", multiCleanup) && FindFunction(opened, "curl_slist_append", slistAppend) &&
        FindFunction(opened, "curl_slist_free_all", slistFreeAll) && FindFunction(opened, "curl_url", url) &&
        FindFunction(opened, "curl_url_set", urlSet) && FindFunction(opened, "curl_url_get", urlGet) &&
        FindFunction(opened, "curl_url_cleanup", urlCleanup) && FindFunction(opened, "curl_free", free);
    if (!found) return std::string(FileName) + " lacks a function the game needs";
    // version_num holds one byte per part, so 7.85.0 is 0x075500 and a plain comparison orders
    // releases. The message below names the version itself and must change along with
    // OldestVersion.
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (version == nullptr || version->version_num < OldestVersion) {
        return std::string(FileName) + " is older than 7.85.0";
    }
    // Before any handle exists, and only once: libcurl's set-up is not safe to repeat.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::string(FileName) + " could not be set up";
    return {};
}

const CurlLibrary* CurlLibrary::Get() { return Load().library; }

std::string CurlLibrary::Problem() { return Load().problem; }

const CurlLibrary::Loaded& CurlLibrary::Load() {
    // Thread-safe once: the database's and the collector's threads may both be first.
    static const Loaded loaded = [] {
        // Static, because the result keeps a pointer to it after the lambda returns.
        static CurlLibrary library;
        Loaded result;
        result.problem = library.Open();
        if (result.problem.empty()) {
            // Set only after a complete load, so no caller gets a half-filled table.
            result.library = &library;
        } else {
            Engine::Log::Error("network: " + result.problem +
                               "; the hosted database and the analytics collector cannot be reached");
        }
        return result;
    }();
    return loaded;
}

}  // namespace Services::Network
