#include "Services/Analytics/CollectorAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "Services/Network/CurlLibrary.h"

namespace Services::Analytics {

namespace {

using Network::CurlLibrary;

struct CollectorUrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};

struct PartDeleter {
    const CurlLibrary* curl;
    void operator()(char* part) const { curl->free(part); }
};

std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl.urlGet(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    const std::unique_ptr<char, PartDeleter> owned(raw, PartDeleter{&curl});
    return std::string(raw);
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char symbol) { return static_cast<char>(std::tolower(symbol)); });
    return text;
}

}  // namespace

std::optional<CollectorAddress> CollectorAddress::Parse(const std::string& url, std::string& problem) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) {
        problem = CurlLibrary::Problem();
        return std::nullopt;
    }
    const std::unique_ptr<CURLU, CollectorUrlDeleter> parsed(curl->url(), CollectorUrlDeleter{curl});
    // Without a scheme curl would guess one; an address without one is a mistake in the configuration.
    if (!parsed || curl->urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "the collector address is not a valid URL";
        return std::nullopt;
    }
    const std::string scheme = Lowered(Part(*curl, parsed.get(), CURLUPART_SCHEME));
    const std::string host = Lowered(Part(*curl, parsed.get(), CURLUPART_HOST));
    if (scheme != "https" && scheme != "http") {
        problem = "the collector address must use https";
        return std::nullopt;
    }
    if (scheme == "http" && !IsLoopbackHost(host)) {
        problem = "plain http is only allowed for a collector on this machine; use https";
        return std::nullopt;
    }
    return CollectorAddress(url, scheme + "://" + host, scheme == "http");
}

bool CollectorAddress::IsLoopbackHost(const std::string& host) {
    const std::string lowered = Lowered(host);
    return lowered == "127.0.0.1" || lowered == "localhost" || lowered == "[::1]" || lowered == "::1";
}

}  // namespace Services::Analytics
