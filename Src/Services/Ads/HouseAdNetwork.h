#pragma once

#include <memory>
#include <string>

#include "Services/Ads/AdNetwork.h"

namespace Services::Ads {

// The network the game ships with: it advertises the game itself, drawn by the game, so every
// advertisement path can be seen and played without any outside service. The banner is a strip at the
// top of the view; the interstitial is a card that may be closed after a countdown; the rewarded card
// may be closed at any time but gives its reward only when watched to the end.
class HouseAdNetwork final : public AdNetwork {
public:
    // The only units it serves; a load for any other unit fails.
    static constexpr const char* BannerUnit = "tenshot-banner";
    static constexpr const char* InterstitialUnit = "tenshot-interstitial";
    static constexpr const char* RewardedUnit = "tenshot-rewarded";

    struct Settings {
        // How long a load takes; a real network is never instant, and the game must not expect it.
        float LoadSeconds = 0.6f;
        float InterstitialClosableAfterSeconds = 3.0f;
        float RewardedWatchSeconds = 5.0f;
    };

    HouseAdNetwork();
    explicit HouseAdNetwork(const Settings& settings);

    const Settings& GetSettings() const { return settings; }
    void SetLoadSeconds(float seconds) { settings.LoadSeconds = seconds; }
    // As asked for by Configure. Its callbacks always come through the main-thread queue, and a
    // desktop game has no background pause, so it keeps them for the record only.
    const AdNetworkOptions& Options() const { return options; }
    bool IsInitialized() const { return initialized; }

    void Configure(const AdNetworkOptions& newOptions) override { options = newOptions; }
    void Initialize(InitializationCallback onDone) override;
    AdSize AnchoredAdaptiveBannerSize(int screenWidthPixels) const override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, LoadCallback onLoaded) override;
    void LoadRewarded(const std::string& unitId, LoadCallback onLoaded) override;

private:
    void Load(AdFormat format, const std::string& unitId, const std::string& servedUnit, LoadCallback onLoaded);

    Settings settings;
    AdNetworkOptions options;
    bool initialized = false;
};

}  // namespace Services::Ads
