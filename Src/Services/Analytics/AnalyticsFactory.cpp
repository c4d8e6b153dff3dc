/*
 * Gives the caller sole ownership of a new AnalyticsClient, which runs on its default system
 * clock.
 */
#include "Services/Analytics/AnalyticsFactory.h"

#include "Services/Analytics/AnalyticsClient.h"

namespace Services::Analytics {

std::unique_ptr<Analytics> AnalyticsFactory::Create(std::filesystem::path file, CollectorSettings collector) {
    return std::make_unique<AnalyticsClient>(std::move(file), std::move(collector));
}

}  // namespace Services::Analytics
