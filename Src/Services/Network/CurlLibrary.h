#pragma once

#include <curl/curl.h>

#include <string>

namespace Services::Network {

// libcurl, opened the first time the game talks to a server rather than linked into the game: a
// player without a hosted database or an analytics collector never pays for loading it and the
// two dozen libraries it brings along. Opened once per process, set up with curl_global_init, and
// kept until the process ends. Each member is the libcurl function of the same name.
class CurlLibrary {
public:
    // The oldest libcurl with everything the game asks of it (protocols given as text).
    static constexpr unsigned OldestVersion = 0x075500;  // 7.85.0
    static constexpr const char* FileName = "libcurl.so.4";

    // The opened library, or nullptr when it cannot be opened or is too old; the first failure is
    // logged once, and Problem says why.
    static const CurlLibrary* Get();
    static std::string Problem();

    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_free) free = nullptr;

private:
    struct Loaded {
        const CurlLibrary* library = nullptr;
        std::string problem;
    };

    CurlLibrary() = default;
    static const Loaded& Load();
    // Empty when every function was found and the library was set up; otherwise why not.
    std::string Open();
};

}  // namespace Services::Network
