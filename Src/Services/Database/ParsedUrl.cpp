#include "Services/Database/ParsedUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Services::Database {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed URL, empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string copy = text;
    curl_free(text);
    return copy;
}

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<ParsedUrl> ParsedUrl::Parse(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return ParsedUrl{Lowercase(UrlPart(parsed.get(), CURLUPART_SCHEME)), Lowercase(UrlPart(parsed.get(), CURLUPART_HOST)),
                     UrlPart(parsed.get(), CURLUPART_USER), UrlPart(parsed.get(), CURLUPART_PASSWORD)};
}

}  // namespace Services::Database
