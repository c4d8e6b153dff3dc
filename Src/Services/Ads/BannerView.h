#pragma once

namespace Services::Ads {

// One banner place on the screen. The network shows whatever it loads into it by itself; a load that
// fails shows nothing and reports nothing.
class BannerView {
public:
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    virtual ~BannerView() = default;

    // A new request each time: a second load puts a fresh advertisement into the same view.
    virtual void Load() = 0;
    // Takes the banner off the screen for good; later loads do nothing.
    virtual void Destroy() = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace Services::Ads
