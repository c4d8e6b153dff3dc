/*
 * Answers loads and shows with outcomes set beforehand, and records the requests. The network, its
 * banners and its full-screen advertisements share one Script, so a changed show outcome or an
 * expiry also reaches advertisements already handed out. A load's outcome is fixed when it is
 * requested and delivered later through the world's task queue; a show's outcome is read inside
 * Show, which reports it before returning.
 */
#include "Services/Ads/ScriptedAdNetwork.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/World.h"

namespace Services::Ads {

namespace {

using Script = ScriptedAdNetwork::Script;
using LoadOutcome = ScriptedAdNetwork::LoadOutcome;
using ShowOutcome = ScriptedAdNetwork::ShowOutcome;

class ScriptedBannerView final : public BannerView {
public:
    ScriptedBannerView(std::shared_ptr<Script> shared, std::string unit)
        : script(std::move(shared)), unitId(std::move(unit)), showing(std::make_shared<bool>(false)) {}

    void Load() override {
        if (destroyed) return;
        script->requests.push_back({AdFormat::Banner, unitId});
        const bool fills = script->loads[AdFormat::Banner] == LoadOutcome::Fill;
        // Destroy releases the flag, so an answer still queued finds nothing to set.
        std::weak_ptr<bool> weak = showing;
        Engine::World::Current().Tasks().Post([weak, fills] {
            // The flag is only ever raised here: a later load without a fill leaves a showing
            // banner showing.
            if (std::shared_ptr<bool> alive = weak.lock(); alive && fills) *alive = true;
        });
    }

    void Destroy() override {
        destroyed = true;
        showing.reset();
    }

    bool IsShowing() const override { return showing && *showing; }

private:
    std::shared_ptr<Script> script;
    std::string unitId;
    std::shared_ptr<bool> showing;  // the queued answer to a load holds it weakly
    bool destroyed = false;
};

class ScriptedFullScreenAd final : public FullScreenAd {
public:
    // The number is taken when the load is answered, not when it is requested. script must stay
    // declared before loadNumber, because its initializer reads through it.
    ScriptedFullScreenAd(AdFormat adFormat, std::string unitId, std::shared_ptr<Script> shared)
        : FullScreenAd(adFormat, std::move(unitId)), script(std::move(shared)), loadNumber(script->loadedCount++) {}

    // Numbers start at 0. After three loads, 0 to 2, ExpireLoadedAds sets the limit to 3: those
    // three refuse, and the next one, number 3, can show.
    bool CanShow() const override { return !IsDestroyed() && !shown && loadNumber >= script->expiredUpTo; }

    void Show(RewardCallback onReward) override {
        // Counted before the check, so refused attempts are part of ShowCount too.
        ++script->showCounts[Format()];
        if (!CanShow()) {
            DeliverFailed({"the advertisement cannot be shown"});
            return;
        }
        shown = true;
        KeepRewardCallback(std::move(onReward));
        switch (script->shows[Format()]) {
            case ShowOutcome::WatchedToEnd:
                // The reward comes before the close, so a caller that settles matters on closing
                // already knows of it. An interstitial watched to its end just closes.
                if (Format() == AdFormat::Rewarded) DeliverReward({"reward", 1});
                DeliverClosed();
                break;
            case ShowOutcome::ClosedWithoutReward:
                DeliverClosed();
                break;
            case ShowOutcome::FailsWhileShowing:
                DeliverFailed({"the advertisement broke off while it was shown"});
                break;
        }
    }

private:
    std::shared_ptr<Script> script;
    int loadNumber;
    bool shown = false;
};

}  // namespace

ScriptedAdNetwork::ScriptedAdNetwork() {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        script->loads[format] = LoadOutcome::Fill;
        script->shows[format] = ShowOutcome::WatchedToEnd;
    }
}

void ScriptedAdNetwork::SetLoadOutcome(AdFormat format, LoadOutcome outcome) { script->loads[format] = outcome; }

void ScriptedAdNetwork::SetShowOutcome(AdFormat format, ShowOutcome outcome) { script->shows[format] = outcome; }

void ScriptedAdNetwork::SetInitializationStatus(std::optional<InitializationStatus> status) {
    initializationStatus = std::move(status);
}

// A load still waiting in the queue is not affected, as it gets its number only when answered.
void ScriptedAdNetwork::ExpireLoadedAds() { script->expiredUpTo = script->loadedCount; }

const std::vector<ScriptedAdNetwork::Request>& ScriptedAdNetwork::Requests() const { return script->requests; }

int ScriptedAdNetwork::LoadCount(AdFormat format) const {
    // Requests that were not filled count as well, since they are recorded before the outcome is
    // looked at.
    return static_cast<int>(std::count_if(script->requests.begin(), script->requests.end(),
                                          [format](const Request& request) { return request.Format == format; }));
}

int ScriptedAdNetwork::ShowCount(AdFormat format) const {
    const auto found = script->showCounts.find(format);
    // A format never shown has no entry and counts as 0; find leaves the map unchanged, which this
    // const method relies on.
    return found != script->showCounts.end() ? found->second : 0;
}

void ScriptedAdNetwork::Initialize(InitializationCallback onDone) {
    ++initializeCount;
    // The status is copied now, so changing it after this call does not alter an answer already
    // queued.
    Engine::World::Current().Tasks().Post([status = initializationStatus, onDone = std::move(onDone)] {
        if (onDone) onDone(status);
    });
}

std::unique_ptr<BannerView> ScriptedAdNetwork::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    ++bannerViewCount;
    return std::make_unique<ScriptedBannerView>(script, unitId);
}

void ScriptedAdNetwork::LoadInterstitial(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Interstitial, unitId, std::move(onLoaded));
}

void ScriptedAdNetwork::LoadRewarded(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Rewarded, unitId, std::move(onLoaded));
}

void ScriptedAdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) {
    script->requests.push_back({format, unitId});
    const bool fills = script->loads[format] == LoadOutcome::Fill;
    // The task holds the Script itself and not the network, so the answer can still be delivered
    // after the network is gone.
    Engine::World::Current().Tasks().Post([format, unitId, fills, shared = script, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!fills) {
            onLoaded(nullptr, AdError{"no fill"});
            return;
        }
        onLoaded(std::make_unique<ScriptedFullScreenAd>(format, unitId, shared), std::nullopt);
    });
}

}  // namespace Services::Ads
