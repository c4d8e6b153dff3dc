#include "Services/Analytics/CollectorAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Services::Analytics {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartDeleter {
    void operator()(char* part) const { curl_free(part); }
};

std::string Part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    const std::unique_ptr<char, PartDeleter> owned(raw);
    return std::string(raw);
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char symbol) { return static_cast<char>(std::tolower(symbol)); });
    return text;
}

}  // namespace

std::optional<CollectorAddress> CollectorAddress::Parse(const std::string& url, std::string& problem) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // Without a scheme curl would guess one; an address without one is a mistake in the configuration.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "the collector address is not a valid URL";
        return std::nullopt;
    }
    const std::string scheme = Lowered(Part(parsed.get(), CURLUPART_SCHEME));
    const std::string host = Lowered(Part(parsed.get(), CURLUPART_HOST));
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
