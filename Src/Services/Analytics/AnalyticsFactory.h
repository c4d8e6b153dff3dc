#pragma once

#include <filesystem>
#include <memory>

#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/CollectorSettings.h"

namespace Services::Analytics {

// Makes the analytics service in the form the build's platform can run (a worker thread and libcurl
// on the desktop, fetch in the browser). Both write every event as a JSON line to `file` and send
// batches to the collector when one is set.
class AnalyticsFactory {
public:
    static std::unique_ptr<Analytics> Create(std::filesystem::path file, CollectorSettings collector);
};

}  // namespace Services::Analytics
