#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/TextLabel.h"

namespace Engine {
class World;
}

namespace Services::Ads {

// The house network's full-screen card: it covers the whole view, swallows every press that misses its
// close button, and counts down until it may be closed or until its reward is earned.
class HouseAdCard final : public Engine::Component {
public:
    // Above everything the game draws, panels included.
    static constexpr int SortingOrder = 1000;
    // It fades and grows in when it opens, and fades out once closed (already reported as closed).
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr float FadeOutSeconds = 0.15f;
    static constexpr float OpeningScale = 0.92f;

    struct Timing {
        float ClosableAfterSeconds = 0.0f;
        // Negative: the card gives no reward.
        float RewardAfterSeconds = -1.0f;
    };

    // Builds the card over what the first camera shows. It survives scene loads: only closing it, or
    // destroying it, takes it away.
    static HouseAdCard& Open(Engine::World& world, const Timing& timing);

    // Each runs at most once.
    std::function<void()> OnRewardEarned;
    std::function<void()> OnClosed;
    // The card was destroyed before the player closed it.
    std::function<void()> OnInterrupted;

    // What the close button does; nothing while the countdown still holds it back.
    void Close();
    bool IsClosable() const { return closable; }
    bool HasRewarded() const { return rewarded; }
    bool GivesReward() const { return timing.RewardAfterSeconds >= 0.0f; }
    Engine::Render::Button* CloseButton() const;
    const Engine::Render::TextLabel* Countdown() const { return countdown.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Tick(float deltaSeconds);
    void FadeIn();
    void FadeOutAndGo();
    void ShowCountdown();

    Timing timing;
    float shownSeconds = 0.0f;
    bool closable = false;
    bool rewarded = false;
    bool closed = false;
    Engine::Ref<Engine::SceneObject> card;
    Engine::Ref<Engine::SceneObject> closeButton;
    Engine::Ref<Engine::Render::TextLabel> countdown;
};

}  // namespace Services::Ads
