#include "Services/Database/ParsedUrl.h"

#include <emscripten.h>

#include <cstdlib>

namespace Services::Database {

namespace {

// The four parts, each followed by a line feed, or nothing when the browser refuses the address.
// IPv6 hosts keep their brackets, as libcurl gives them.
EM_JS(char*, SplitUrl, (const char* url), {
    var parsed;
    try { parsed = new URL(UTF8ToString(url)); } catch (e) { return 0; }
    var parts = [parsed.protocol.replace(/:$/, "").toLowerCase(), parsed.hostname.toLowerCase(), parsed.username,
                 parsed.password];
    // A line feed written as its code: escapes do not survive the way this code reaches the page.
    var lineFeed = String.fromCharCode(10);
    var text = parts.map(function(part) { return part.split(lineFeed).join(" "); }).join(lineFeed) + lineFeed;
    var length = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(length);
    stringToUTF8(text, pointer, length);
    return pointer;
});

}  // namespace

std::optional<ParsedUrl> ParsedUrl::Parse(const std::string& url) {
    char* split = SplitUrl(url.c_str());
    if (split == nullptr) return std::nullopt;
    std::string text = split;
    std::free(split);
    std::string parts[4];
    std::size_t start = 0;
    for (std::string& part : parts) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;
        part = text.substr(start, end - start);
        start = end + 1;
    }
    return ParsedUrl{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace Services::Database
