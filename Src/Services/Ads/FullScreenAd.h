#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Services/Ads/AdTypes.h"

namespace Services::Ads {

// A loaded interstitial or rewarded advertisement. Its events always arrive through the main-thread
// queue of the running world, never from inside the call that caused them, so a handler may destroy
// the advertisement it came from. Nothing is delivered once it has been destroyed.
class FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;

    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }
    bool IsDestroyed() const { return handlers == nullptr; }

    // Set before Show: the player closed it, or it could not be presented (or broke off while it was).
    void SetOnClosed(std::function<void()> handler);
    void SetOnFailed(std::function<void(const AdError&)> handler);

    virtual bool CanShow() const = 0;
    // `onReward` matters only for a rewarded advertisement: it runs once the reward has been earned.
    virtual void Show(RewardCallback onReward = {}) = 0;
    virtual void Destroy();

protected:
    FullScreenAd(AdFormat adFormat, std::string adUnitId);

    void DeliverClosed();
    void DeliverFailed(AdError error);
    void DeliverReward(AdReward reward);
    void KeepRewardCallback(RewardCallback onReward);

private:
    struct Handlers {
        std::function<void()> closed;
        std::function<void(const AdError&)> failed;
        RewardCallback reward;
    };

    // Runs `deliver` at the next drain of the main-thread queue, if the advertisement still lives then.
    void Post(std::function<void(const Handlers&)> deliver);

    // Queued deliveries hold this weakly: once the advertisement is destroyed they come to nothing.
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    AdFormat format;
    std::string unitId;
};

}  // namespace Services::Ads
