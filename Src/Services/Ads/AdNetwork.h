#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Services/Ads/AdTypes.h"
#include "Services/Ads/BannerView.h"
#include "Services/Ads/FullScreenAd.h"

namespace Services::Ads {

// An advertisement network: banners, interstitials and rewarded advertisements. Every callback, from
// start-up to rewards, comes back through the main-thread queue of the running world.
class AdNetwork {
public:
    using InitializationCallback = std::function<void(const std::optional<InitializationStatus>& status)>;
    // Either an advertisement and no error, or no advertisement and the error.
    using LoadCallback = std::function<void(std::unique_ptr<FullScreenAd> ad, const std::optional<AdError>& error)>;

    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    // The network the game uses: the house network unless another one was plugged in.
    static AdNetwork& Current();
    // The caller keeps ownership; nullptr goes back to the house network.
    static void SetCurrent(AdNetwork* network);

    virtual void Configure(const AdNetworkOptions& options) = 0;
    virtual void Initialize(InitializationCallback onDone) = 0;

    // The size of a banner anchored to a screen edge at the full width of the screen.
    virtual AdSize AnchoredAdaptiveBannerSize(int screenWidthPixels) const = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;

    virtual void LoadInterstitial(const std::string& unitId, LoadCallback onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, LoadCallback onLoaded) = 0;
};

}  // namespace Services::Ads
