#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Services/Ads/AdNetwork.h"

namespace Services::Ads {

// A network for tests that does what it is told: each format fills or not, and each shown advertisement
// is watched to its end, closed early or breaks off. Like a real network it answers only through the
// main-thread queue, at the next drain, and it writes down everything it was asked.
class ScriptedAdNetwork final : public AdNetwork {
public:
    enum class LoadOutcome { Fill, NoFill };
    enum class ShowOutcome { WatchedToEnd, ClosedWithoutReward, FailsWhileShowing };

    struct Request {
        AdFormat Format;
        std::string UnitId;
    };

    ScriptedAdNetwork();

    // Every format fills and is watched to its end unless told otherwise.
    void SetLoadOutcome(AdFormat format, LoadOutcome outcome);
    void SetShowOutcome(AdFormat format, ShowOutcome outcome);
    // What the start-up callback is handed; empty stands for a network that reports no status.
    void SetInitializationStatus(std::optional<InitializationStatus> status);
    // The full-screen advertisements loaded so far refuse to show from now on, as expired ones do.
    void ExpireLoadedAds();

    // Every load asked for, banners included, in order.
    const std::vector<Request>& Requests() const;
    int LoadCount(AdFormat format) const;
    int ShowCount(AdFormat format) const;
    int InitializeCount() const { return initializeCount; }
    int BannerViewCount() const { return bannerViewCount; }
    const std::optional<AdNetworkOptions>& Options() const { return options; }

    void Configure(const AdNetworkOptions& newOptions) override { options = newOptions; }
    void Initialize(InitializationCallback onDone) override;
    AdSize AnchoredAdaptiveBannerSize(int screenWidthPixels) const override { return {screenWidthPixels, 50}; }
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, LoadCallback onLoaded) override;
    void LoadRewarded(const std::string& unitId, LoadCallback onLoaded) override;

    // Shared with the advertisements it hands out, which may outlive it in a test.
    struct Script {
        std::map<AdFormat, LoadOutcome> loads;
        std::map<AdFormat, ShowOutcome> shows;
        std::vector<Request> requests;
        std::map<AdFormat, int> showCounts;
        int loadedCount = 0;
        int expiredUpTo = 0;  // advertisements loaded before this count no longer show
    };

private:
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded);

    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::optional<InitializationStatus> initializationStatus = InitializationStatus{true, "scripted"};
    std::optional<AdNetworkOptions> options;
    int initializeCount = 0;
    int bannerViewCount = 0;
};

}  // namespace Services::Ads
