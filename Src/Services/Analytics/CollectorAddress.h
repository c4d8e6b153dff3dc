#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Services::Analytics {

// A checked collector address. Events may carry nothing secret, but the key that goes with them is,
// so only https leaves this machine; plain http is allowed for a collector on this machine alone.
class CollectorAddress {
public:
    // nullopt, with `problem` saying why, for an address that cannot be parsed or is not allowed.
    static std::optional<CollectorAddress> Parse(const std::string& url, std::string& problem);

    const std::string& Url() const { return url; }
    // Scheme and host only, for log lines: a query may hold something private.
    const std::string& Describe() const { return description; }
    bool IsPlainHttp() const { return plainHttp; }

    static bool IsLoopbackHost(const std::string& host);

private:
    CollectorAddress(std::string url, std::string description, bool plainHttp)
        : url(std::move(url)), description(std::move(description)), plainHttp(plainHttp) {}

    std::string url;
    std::string description;
    bool plainHttp = false;
};

}  // namespace Services::Analytics
