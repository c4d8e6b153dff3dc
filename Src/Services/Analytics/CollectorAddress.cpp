#include "Services/Analytics/CollectorAddress.h"

#include <algorithm>
#include <cctype>

#include "Services/Database/ParsedUrl.h"
#include "Services/Network/CurlLibrary.h"

namespace Services::Analytics {

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char symbol) { return static_cast<char>(std::tolower(symbol)); });
    return text;
}

}  // namespace

std::optional<CollectorAddress> CollectorAddress::Parse(const std::string& url, std::string& problem) {
    // The collector is reached through libcurl, so its address is read by libcurl's own parser.
    if (Network::CurlLibrary::Get() == nullptr) {
        problem = Network::CurlLibrary::Problem();
        return std::nullopt;
    }
    // Without a scheme curl would guess one; an address without one is a mistake in the configuration.
    const std::optional<Database::ParsedUrl> parsed = Database::ParsedUrl::Parse(url);
    if (!parsed) {
        problem = "the collector address is not a valid URL";
        return std::nullopt;
    }
    const std::string& scheme = parsed->scheme;
    const std::string& host = parsed->host;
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
