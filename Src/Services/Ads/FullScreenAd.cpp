/*
 * Turns an advertisement's events into tasks on the current world's main-thread queue. The Deliver
 * methods all go through Post, and the handler is looked up only when the task runs, so one set
 * after the event but before the drain is still called. The handlers live in one shared block,
 * which the queued tasks watch without owning.
 */
#include "Services/Ads/FullScreenAd.h"

#include <utility>

#include "Engine/Core/World.h"

namespace Services::Ads {

FullScreenAd::FullScreenAd(AdFormat adFormat, std::string adUnitId) : format(adFormat), unitId(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::SetOnClosed(std::function<void()> handler) {
    if (handlers) handlers->closed = std::move(handler);
}

void FullScreenAd::SetOnFailed(std::function<void(const AdError&)> handler) {
    if (handlers) handlers->failed = std::move(handler);
}

// Releases the handler block, so waiting deliveries find nothing to lock. From then on the setters
// and Post return without effect, and a second call changes nothing.
void FullScreenAd::Destroy() { handlers.reset(); }

void FullScreenAd::KeepRewardCallback(RewardCallback onReward) {
    if (handlers) handlers->reward = std::move(onReward);
}

void FullScreenAd::Post(std::function<void(const Handlers&)> deliver) {
    if (!handlers) return;
    std::weak_ptr<Handlers> weak = handlers;
    Engine::World::Current().Tasks().Post([weak, deliver = std::move(deliver)] {
        // The task holds the handlers while one of them runs (and each is run from a copy), so a
        // handler may destroy this advertisement or replace its own handlers.
        if (std::shared_ptr<Handlers> alive = weak.lock()) deliver(*alive);
    });
}

void FullScreenAd::DeliverClosed() {
    Post([](const Handlers& alive) {
        const auto closed = alive.closed;
        if (closed) closed();
    });
}

void FullScreenAd::DeliverFailed(AdError error) {
    Post([error = std::move(error)](const Handlers& alive) {
        const auto failed = alive.failed;
        if (failed) failed(error);
    });
}

void FullScreenAd::DeliverReward(AdReward reward) {
    Post([reward = std::move(reward)](const Handlers& alive) {
        const auto earned = alive.reward;
        if (earned) earned(reward);
    });
}

}  // namespace Services::Ads
