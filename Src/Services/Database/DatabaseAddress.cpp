/*
 * Checks the address of the database and builds node addresses from it. Parse returns an object
 * only after its own text checks and MayConnectTo have passed, and cuts trailing slashes from the
 * base. NodeBase joins that base with the escaped node path; NodeUrl then adds the token, and
 * NodeUrlForLog a placeholder. MayConnectTo is static, so a redirect target can be held to the
 * same rule without an instance.
 */
#include "Services/Database/DatabaseAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "Services/Database/ParsedUrl.h"

namespace Services::Database {

namespace {

constexpr const char* HttpsScheme = "https://";
constexpr const char* HttpScheme = "http://";
constexpr const char* HiddenToken = "<hidden>";

std::string Lowercase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The host part of "scheme://host[:port][/path]", brackets of an IPv6 literal kept.
std::string HostOf(const std::string& url, std::size_t hostStart) {
    // From "[::1]:9000/x" this takes "[::1]"; the colons inside the brackets would otherwise end
    // the host. An unclosed bracket gives an empty host, which Parse rejects.
    if (hostStart < url.size() && url[hostStart] == '[') {
        const auto close = url.find(']', hostStart);
        return close == std::string::npos ? std::string() : url.substr(hostStart, close - hostStart + 1);
    }
    const auto end = url.find_first_of(":/", hostStart);
    return url.substr(hostStart, end == std::string::npos ? std::string::npos : end - hostStart);
}

std::string PercentEncode(const std::string& text) {
    static constexpr const char* Hex = "0123456789ABCDEF";
    std::string encoded;
    // A slash is 0x2F: its halves 2 and 15 give "%2F". Bytes are read as unsigned so that the
    // index into Hex cannot be negative.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        }
    }
    return encoded;
}

// Each segment of a node path escaped on its own, so "levels/3" stays a path and a key with odd
// characters cannot change the address.
std::string EncodeNodePath(const std::string& node) {
    std::string path;
    std::size_t start = 0;
    while (start <= node.size()) {
        auto end = node.find('/', start);
        if (end == std::string::npos) end = node.size();
        // Empty segments are skipped, so "levels//3/" becomes "/levels/3" and the root gives an
        // empty path.
        if (end > start) path += "/" + PercentEncode(node.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty `what` is found at every position, so the loop would never end. With this check
    // Scrub leaves the text alone when there is no token.
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::optional<DatabaseAddress> DatabaseAddress::Parse(const std::string& baseUrl, std::string token,
                                                      std::string& problem) {
    const std::string lower = Lowercase(baseUrl);
    const bool https = StartsWith(lower, HttpsScheme);
    if (!https && !StartsWith(lower, HttpScheme)) {
        problem = "the database address must start with https://";
        return std::nullopt;
    }
    if (baseUrl.find_first_of("?# \t\r\n") != std::string::npos) {
        problem = "the database address may not hold a query, a fragment or spaces";
        return std::nullopt;
    }
    const std::size_t hostStart = std::string(https ? HttpsScheme : HttpScheme).size();
    // Only the part before the first slash is searched for '@', so the path may hold one. Without
    // a slash the count is huge and substr stops at the end of the text.
    const std::string authority = baseUrl.substr(hostStart, baseUrl.find('/', hostStart) - hostStart);
    // Names and passwords in the address would end up in logs; the token is the only secret.
    if (HostOf(baseUrl, hostStart).empty() || authority.find('@') != std::string::npos) {
        problem = "the database address has no usable host";
        return std::nullopt;
    }
    if (!MayConnectTo(baseUrl, problem)) return std::nullopt;
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return DatabaseAddress(std::move(base), std::move(token), !https);
}

bool DatabaseAddress::MayConnectTo(const std::string& url, std::string& problem) {
    const std::optional<ParsedUrl> parsed = ParsedUrl::Parse(url);
    if (!parsed) {
        problem = "the address is not a usable URL";
        return false;
    }
    const std::string& scheme = parsed->scheme;
    if (parsed->host.empty() || !parsed->user.empty() || !parsed->password.empty()) {
        problem = "the address has no usable host";
        return false;
    }
    if (scheme == "https") return true;
    if (scheme == "http" && IsLoopbackHost(parsed->host)) return true;
    problem = scheme == "http" ? "plain http is allowed only for a database on this machine; use https://"
                               : "only https:// addresses are allowed";
    return false;
}

DatabaseAddress::DatabaseAddress(std::string base, std::string token, bool plainHttp)
    : base(std::move(base)), token(std::move(token)), plainHttp(plainHttp) {}

bool DatabaseAddress::IsLoopbackHost(const std::string& host) {
    // Only these three spellings count, in upper or lower case; an IPv6 host needs its brackets.
    const std::string lower = Lowercase(host);
    return lower == "localhost" || lower == "127.0.0.1" || lower == "[::1]";
}

std::string DatabaseAddress::NodeBase(const std::string& node) const {
    const std::string path = EncodeNodePath(node);
    // The root gives "/.json" and "levels/3" gives "/levels/3.json" after the base.
    return base + (path.empty() ? "/" : path) + ".json";
}

std::string DatabaseAddress::NodeUrl(const std::string& node) const {
    if (token.empty()) return NodeBase(node);
    return NodeBase(node) + "?auth=" + PercentEncode(token);
}

std::string DatabaseAddress::NodeUrlForLog(const std::string& node) const {
    if (token.empty()) return NodeBase(node);
    return NodeBase(node) + "?auth=" + HiddenToken;
}

std::string DatabaseAddress::Scrub(std::string text) const {
    // The encoded form goes first. With the token "a%", replacing the plain form first would turn
    // "a%25" into "<hidden>25", and the encoded form would no longer be found.
    ReplaceAll(text, PercentEncode(token), HiddenToken);
    ReplaceAll(text, token, HiddenToken);
    return text;
}

}  // namespace Services::Database
