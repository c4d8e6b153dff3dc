#pragma once

#include <optional>
#include <string>

namespace Services::Database {

// An address split into the parts the connection rule looks at, by the parser of whatever will
// connect to it: libcurl's on the desktop, the browser's own in a page. Scheme and host lowercase.
struct ParsedUrl {
    std::string scheme;
    std::string host;
    std::string user;
    std::string password;

    // Nothing when the parser does not take `url` as an address.
    static std::optional<ParsedUrl> Parse(const std::string& url);
};

}  // namespace Services::Database
