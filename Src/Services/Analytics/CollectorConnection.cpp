#include "Services/Analytics/CollectorConnection.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace Services::Analytics {

namespace {

// curl wants its global set-up before any handle exists, once per process.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t IgnoreBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void Add(const std::string& header) { list = curl_slist_append(list, header.c_str()); }
};

}  // namespace

CollectorConnection::CollectorConnection(CollectorAddress address, std::string key)
    : address(std::move(address)), key(std::move(key)) {
    InitialiseCurlOnce();
    handle = curl_easy_init();
    if (handle != nullptr) Configure();
}

CollectorConnection::~CollectorConnection() {
    if (handle != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle));
}

void CollectorConnection::Configure() {
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_setopt(curl, CURLOPT_URL, address.Url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, address.IsPlainHttp() ? "http" : "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, RequestTimeoutSeconds);
    // Worker threads must not get signals from curl's name lookups.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, IgnoreBody);
}

bool CollectorConnection::Post(const std::string& jsonBody, std::string& failure) {
    CURL* curl = static_cast<CURL*>(handle);
    if (curl == nullptr) {
        failure = "no HTTP client could be created";
        return false;
    }
    HeaderList headers;
    headers.Add("Content-Type: application/json");
    if (!key.empty()) headers.Add("Authorization: Bearer " + key);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));

    const CURLcode result = curl_easy_perform(curl);
    // The header list dies with this call, so the handle must not keep pointing at it.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (result != CURLE_OK) {
        failure = std::string(curl_easy_strerror(result)) + " (" + address.Describe() + ")";
        return false;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        failure = "the collector answered HTTP " + std::to_string(status) + " (" + address.Describe() + ")";
        return false;
    }
    return true;
}

}  // namespace Services::Analytics
