/*
 * Draws the game's own advertisements and serves them through the same interfaces as any other
 * network. A load first waits settings.LoadSeconds in game time; then a banner puts its strip into
 * the scene, while a full-screen load hands its callback an advertisement that opens a HouseAdCard
 * when shown. Delayed banner loads hold the view's state weakly, so a view destroyed meanwhile
 * shows nothing. The advertisement and its card refer to each other, and whichever way the
 * advertisement ends, that link is cut first.
 */
#include "Services/Ads/HouseAdNetwork.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Services/Ads/GameTimeDelay.h"
#include "Services/Ads/HouseAdCard.h"

namespace Services::Ads {

namespace {

using Engine::SceneObject;

constexpr Engine::Color StripColor = Engine::Color::FromBytes(250, 246, 236);
constexpr Engine::Color StripInk = Engine::Color::FromBytes(40, 36, 60);
constexpr std::array<const char*, 3> Slogans = {
    "TENSHOT  -  make 10, clear the board",
    "Chain your matches for bigger points",
    "New levels arrive while you play",
};

// Keeps the strip on its edge of the camera's view while the view changes: a phone turned round, or
// a page that shows more of the world above and below the picture on a taller screen.
class StripAnchor final : public Engine::Component {
public:
    StripAnchor(AdPosition where, float heightUnits) : position(where), height(heightUnits) {}

protected:
    void Update() override {
        // Looked up on each update instead of being kept, so the strip follows whichever camera
        // the world has now. Without one it stays where it is.
        const auto* camera = GetWorld().FindFirst<Engine::Render::Camera>();
        if (camera == nullptr) return;
        const Engine::Vector3 centre = camera->Object().Position();
        const float halfHeight = camera->OrthographicSize();
        // Half the strip's height is taken off so that its outer side meets the view's edge. With
        // a half height of 7.5 and a strip 1 unit high, the centre sits at +7 for the top and -7
        // for the bottom.
        const float edge = position == AdPosition::Top ? halfHeight - height * 0.5f : height * 0.5f - halfHeight;
        const Engine::Vector3 wanted{centre.x, centre.y + edge, 0.0f};
        // Only a real move asks for a new picture, so an idle page stays idle.
        if (!(Object().Position() == wanted)) Object().SetPosition(wanted);
    }

private:
    AdPosition position;
    float height;
};

// The strip is a plain object of the scene it was shown in; a scene change takes it away, and the
// next load into the same view puts it back.
class HouseBannerView final : public BannerView {
public:
    HouseBannerView(float loadSeconds, bool served, AdSize bannerSize, AdPosition where)
        : state(std::make_shared<State>(State{loadSeconds, served, bannerSize, where, {}, 0})) {}
    ~HouseBannerView() override { Destroy(); }

    // A unit that is not served stays silent: the delay runs out and no strip appears. After
    // Destroy the call does nothing.
    void Load() override {
        if (!state) return;
        std::weak_ptr<State> weak = state;
        Engine::World& world = Engine::World::Current();
        GameTimeDelay::Post(world, state->loadSeconds, [weak, &world] {
            std::shared_ptr<State> alive = weak.lock();
            if (alive && alive->served) ShowStrip(world, *alive);
        });
    }

    void Destroy() override {
        if (!state) return;
        if (SceneObject* strip = state->strip.Get()) strip->GetWorld().Destroy(*strip);
        // Dropping the state is what cancels loads still waiting, since their weak pointers no
        // longer lock. It also makes a second Destroy, such as the destructor's, harmless.
        state.reset();
    }

    bool IsShowing() const override {
        const SceneObject* strip = state ? state->strip.Get() : nullptr;
        // A strip already marked for destruction counts as gone, even while it can still be
        // reached.
        return strip != nullptr && !strip->IsDestroyScheduled();
    }

private:
    struct State {
        float loadSeconds;
        bool served;
        AdSize size;
        AdPosition position;
        Engine::Ref<SceneObject> strip;
        // Kept here and not on the strip, so the slogans go on in turn when a strip has to be
        // rebuilt. The fourth showing has count 3, and 3 % 3 = 0 brings back the first slogan.
        std::size_t shownCount;
    };

    static void ShowStrip(Engine::World& world, State& state) {
        SceneObject* strip = state.strip.Get();
        if (strip == nullptr) strip = &BuildStrip(world, state);
        // Each load brings a fresh advertisement into the same strip.
        if (auto* text = strip->GetComponentInChildren<Engine::Render::TextLabel>()) {
            text->SetText(Slogans[state.shownCount % Slogans.size()]);
        }
        ++state.shownCount;
    }

    // Sizes arrive in pixels and are turned into world units. Without a camera the view is taken
    // to be 15 units high around the default centre: on a screen 900 pixels high that gives 60
    // pixels per unit, so a banner of 50 pixels becomes about 0.83 units.
    static SceneObject& BuildStrip(Engine::World& world, State& state) {
        Engine::Vector3 centre;
        float halfHeight = 7.5f;
        float pixelsPerUnit = static_cast<float>(world.ScreenHeight()) / (2.0f * halfHeight);
        if (const auto* camera = world.FindFirst<Engine::Render::Camera>()) {
            centre = camera->Object().Position();
            halfHeight = camera->OrthographicSize();
            pixelsPerUnit = camera->PixelsPerUnit(world.ScreenWidth(), world.ScreenHeight());
        }
        const float height = static_cast<float>(state.size.Height) / pixelsPerUnit;
        const float width = static_cast<float>(state.size.Width) / pixelsPerUnit;
        // Must stay the same formula as in StripAnchor::Update, or the strip would jump at its
        // first update.
        const float edge = state.position == AdPosition::Top ? halfHeight - height * 0.5f : height * 0.5f - halfHeight;

        SceneObject& strip = world.CreateObject("House Banner");
        strip.SetPosition({centre.x, centre.y + edge, 0.0f});
        strip.AddComponent<StripAnchor>(state.position, height);
        auto& back = strip.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::RoundedRectangle, width,
                                                                height, StripColor);
        back.SetCornerRoundness(0.0f);
        // The text sorts one step above its background, and both stay below the card's order, so a
        // full-screen advertisement is not mixed up with the banner.
        back.SetSortingOrder(HouseAdCard::SortingOrder - 10);
        // A child of the strip, which is how ShowStrip finds the label again. The text starts
        // empty because ShowStrip sets it right after building.
        SceneObject& line = world.CreateObject("Banner Text", &strip);
        auto& text = line.AddComponent<Engine::Render::TextLabel>("", height * 0.45f, StripInk);
        text.SetSortingOrder(HouseAdCard::SortingOrder - 9);
        state.strip = strip;
        return strip;
    }

    std::shared_ptr<State> state;
};

// A full-screen advertisement good for one showing: shown is never set back, so a second Show
// reports a failure and opens no card.
class HouseFullScreenAd final : public FullScreenAd {
public:
    HouseFullScreenAd(AdFormat adFormat, std::string unitId, HouseAdCard::Timing cardTiming)
        : FullScreenAd(adFormat, std::move(unitId)), timing(cardTiming) {}
    ~HouseFullScreenAd() override { TakeCardAway(); }

    bool CanShow() const override { return !IsDestroyed() && !shown; }

    void Show(RewardCallback onReward) override {
        if (!CanShow()) {
            DeliverFailed({"the advertisement was shown already"});
            return;
        }
        shown = true;
        KeepRewardCallback(std::move(onReward));
        HouseAdCard& opened = HouseAdCard::Open(Engine::World::Current(), timing);
        // These handlers capture this, so they may stay on the card only while this object lives;
        // TakeCardAway removes them. The reward handler is set for the rewarded format alone.
        opened.OnClosed = [this] { DeliverClosed(); };
        opened.OnInterrupted = [this] { DeliverFailed({"the advertisement was taken away before it was closed"}); };
        if (Format() == AdFormat::Rewarded) {
            opened.OnRewardEarned = [this] { DeliverReward({"reward", 1}); };
        }
        card = opened;
    }

    void Destroy() override {
        TakeCardAway();
        FullScreenAd::Destroy();
    }

private:
    // The card's handlers point back here, so they go before this advertisement does.
    void TakeCardAway() {
        HouseAdCard* opened = card.Get();
        if (opened == nullptr) return;
        // Cleared before the card is destroyed, so taking it away from here is not reported to the
        // caller as an interruption.
        opened->OnClosed = nullptr;
        opened->OnInterrupted = nullptr;
        opened->OnRewardEarned = nullptr;
        opened->GetWorld().Destroy(opened->Object());
        card = nullptr;
    }

    HouseAdCard::Timing timing;
    bool shown = false;
    Engine::Ref<HouseAdCard> card;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork() : HouseAdNetwork(Settings{}) {}

HouseAdNetwork::HouseAdNetwork(const Settings& houseSettings) : settings(houseSettings) {}

void HouseAdNetwork::Initialize(InitializationCallback onDone) {
    Engine::World::Current().Tasks().Post([this, onDone = std::move(onDone)] {
        // Set before the callback runs, so code inside it already sees IsInitialized() as true.
        initialized = true;
        if (onDone) onDone(InitializationStatus{true, "house advertisements"});
    });
}

AdSize HouseAdNetwork::AnchoredAdaptiveBannerSize(int screenWidthPixels) const {
    // A thin strip, so the game's own top bar stays readable below it.
    const int width = std::max(1, screenWidthPixels);
    // A width of 720 gives a height of 40; 1080 would give 60 and is held at 50, and 320 would
    // give 17 and is raised to 24.
    return {width, std::clamp(width / 18, 24, 50)};
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // The load time is copied into the view, so a later SetLoadSeconds does not reach banners
    // already created, while full-screen loads read it at each call.
    return std::make_unique<HouseBannerView>(settings.LoadSeconds, unitId == BannerUnit, size, position);
}

void HouseAdNetwork::LoadInterstitial(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Interstitial, unitId, InterstitialUnit, std::move(onLoaded));
}

void HouseAdNetwork::LoadRewarded(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Rewarded, unitId, RewardedUnit, std::move(onLoaded));
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unitId, const std::string& servedUnit,
                          LoadCallback onLoaded) {
    // Only the field that belongs to the format is set; the other keeps the card's default.
    HouseAdCard::Timing timing;
    if (format == AdFormat::Interstitial) {
        timing.ClosableAfterSeconds = settings.InterstitialClosableAfterSeconds;
    } else {
        timing.RewardAfterSeconds = settings.RewardedWatchSeconds;
    }
    // Everything is captured by value. servedUnit refers to a temporary string made for this call,
    // so a captured reference would dangle by the time the delay ends.
    GameTimeDelay::Post(Engine::World::Current(), settings.LoadSeconds, [=] {
        if (!onLoaded) return;
        // Checked after the delay, so a refusal takes as long as a successful load.
        if (unitId != servedUnit) {
            onLoaded(nullptr, AdError{"no house advertisement for the unit '" + unitId + "'"});
            return;
        }
        onLoaded(std::make_unique<HouseFullScreenAd>(format, unitId, timing), std::nullopt);
    });
}

}  // namespace Services::Ads
