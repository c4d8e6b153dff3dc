/*
 * Splits an address with libcurl's URL parser, called through the function table that CurlLibrary
 * provides, and copies the parts into plain strings.
 */
#include "Services/Database/ParsedUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "Services/Network/CurlLibrary.h"

namespace Services::Database {

namespace {

using Network::CurlLibrary;

struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};

// One part of a parsed URL, empty when it has none.
std::string UrlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    // libcurl allocates the text, so it is copied and then given back through libcurl's own free.
    char* text = nullptr;
    if (curl.urlGet(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string copy = text;
    curl.free(text);
    return copy;
}

std::string Lowercase(std::string text) {
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<ParsedUrl> ParsedUrl::Parse(const std::string& url) {
    // Without libcurl no address is usable: nothing could connect to it.
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) return std::nullopt;
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl->url(), UrlDeleter{curl});
    if (!parsed || curl->urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return ParsedUrl{Lowercase(UrlPart(*curl, parsed.get(), CURLUPART_SCHEME)),
                     Lowercase(UrlPart(*curl, parsed.get(), CURLUPART_HOST)),
                     UrlPart(*curl, parsed.get(), CURLUPART_USER), UrlPart(*curl, parsed.get(), CURLUPART_PASSWORD)};
}

}  // namespace Services::Database
