#pragma once

#include <string>

#include "Services/Analytics/CollectorAddress.h"

namespace Services::Analytics {

// One HTTPS connection to the analytics collector, reused from batch to batch. Certificates and host
// names are always checked; redirects are not followed, so the events and the key go nowhere else.
// Used by one thread at a time.
class CollectorConnection {
public:
    static constexpr long ConnectTimeoutSeconds = 10;
    static constexpr long RequestTimeoutSeconds = 20;

    CollectorConnection(CollectorAddress address, std::string key);
    ~CollectorConnection();
    CollectorConnection(const CollectorConnection&) = delete;
    CollectorConnection& operator=(const CollectorConnection&) = delete;

    // POSTs `jsonBody`. True when the collector answered 2xx; otherwise `failure` tells why, in words
    // that never contain the key.
    bool Post(const std::string& jsonBody, std::string& failure);

private:
    void Configure();

    CollectorAddress address;
    std::string key;
    void* handle = nullptr;  // the curl easy handle, kept out of this header
};

}  // namespace Services::Analytics
