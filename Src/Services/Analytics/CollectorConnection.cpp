/*
 * Sends JSON batches to one collector address over a single libcurl easy handle. The constructor
 * creates the handle and sets the options that stay the same for every request; each Post then
 * adds the headers and body, performs the transfer and turns the outcome into true or a failure
 * text. A handle that could not be created stays null, and Post reports that instead of sending.
 */
#include "Services/Analytics/CollectorConnection.h"

#include <curl/curl.h>

#include <utility>

#include "Services/Network/CurlLibrary.h"

namespace Services::Analytics {

namespace {

using Network::CurlLibrary;

// Returning the full byte count tells curl the data was taken; a smaller number would fail the
// transfer with a write error.
std::size_t IgnoreBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Frees the headers on every way out of Post, early returns included.
struct HeaderList {
    const CurlLibrary& curl;
    curl_slist* list = nullptr;
    ~HeaderList() { curl.slistFreeAll(list); }
    void Add(const std::string& header) { list = curl.slistAppend(list, header.c_str()); }
};

}  // namespace

CollectorConnection::CollectorConnection(CollectorAddress address, std::string key)
    : address(std::move(address)), key(std::move(key)) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) return;
    handle = curl->easyInit();
    if (handle != nullptr) Configure();
}

CollectorConnection::~CollectorConnection() {
    // A handle that is not null means the constructor found the library.
    if (handle != nullptr) CurlLibrary::Get()->easyCleanup(static_cast<CURL*>(handle));
}

void CollectorConnection::Configure() {
    const auto setopt = CurlLibrary::Get()->easySetopt;
    CURL* curl = static_cast<CURL*>(handle);
    setopt(curl, CURLOPT_URL, address.Url().c_str());
    setopt(curl, CURLOPT_PROTOCOLS_STR, address.IsPlainHttp() ? "http" : "https");
    setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    setopt(curl, CURLOPT_TIMEOUT, RequestTimeoutSeconds);
    // Worker threads must not get signals from curl's name lookups.
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_WRITEFUNCTION, IgnoreBody);
}

bool CollectorConnection::Post(const std::string& jsonBody, std::string& failure) {
    CURL* curl = static_cast<CURL*>(handle);
    if (curl == nullptr) {
        failure = CurlLibrary::Get() == nullptr ? CurlLibrary::Problem() : "no HTTP client could be created";
        return false;
    }
    const CurlLibrary& api = *CurlLibrary::Get();
    const auto setopt = api.easySetopt;
    HeaderList headers{api};
    headers.Add("Content-Type: application/json");
    if (!key.empty()) headers.Add("Authorization: Bearer " + key);
    setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    // Curl does not copy the body: it reads `jsonBody` during easyPerform, so the string must stay
    // unchanged until that returns.
    setopt(curl, CURLOPT_POSTFIELDS, jsonBody.c_str());
    setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));

    const CURLcode result = api.easyPerform(curl);
    // The header list dies with this call, so the handle must not keep pointing at it.
    setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    if (result != CURLE_OK) {
        failure = std::string(api.easyStrerror(result)) + " (" + address.Describe() + ")";
        return false;
    }
    // CURLE_OK only means that an answer arrived, so a 404 gets this far. So does a 302, which
    // counts as a failure because redirects are not followed.
    long status = 0;
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        failure = "the collector answered HTTP " + std::to_string(status) + " (" + address.Describe() + ")";
        return false;
    }
    return true;
}

}  // namespace Services::Analytics
