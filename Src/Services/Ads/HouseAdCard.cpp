/*
 * Builds the house advertisement as a tree under one root object and runs it until it is closed.
 * Open sizes the tree to the view, connects the close button to Close and starts the fade in.
 * Update then feeds real time to Tick, which unlocks the button, earns the reward and rewrites the
 * countdown. Close reports straight away and leaves the root to fade out and be destroyed, while
 * the closed flag tells OnDestroy that this was no interruption.
 */
#include "Services/Ads/HouseAdCard.h"

#include <cmath>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Tween/ObjectTweens.h"

namespace Services::Ads {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Render::Sprite;
using Engine::Render::SpriteShape;
using Engine::Render::TextLabel;

constexpr Color Shade = Color::FromBytes(6, 7, 12, 235);
constexpr Color CardFace = Color::FromBytes(250, 246, 236);
constexpr Color CardInk = Color::FromBytes(40, 36, 60);
constexpr Color CardInkDim = Color::FromBytes(120, 112, 140);
constexpr Color Highlight = Color::FromBytes(255, 120, 60);
constexpr float CloseSize = 0.9f;

// The view the card has to cover, in world units, and its centre.
struct View {
    Engine::Vector3 centre;
    float width = 10.0f;
    float height = 15.0f;
};

// Converts the screen from pixels to world units: 1080 by 1920 pixels at 108 pixels per unit is a
// view 10 wide and about 17.8 high. With no camera in the world the defaults of View stand.
View FindView(const Engine::World& world) {
    View view;
    const auto* camera = world.FindFirst<Engine::Render::Camera>();
    if (camera == nullptr) return view;
    const float pixelsPerUnit = camera->PixelsPerUnit(world.ScreenWidth(), world.ScreenHeight());
    view.centre = camera->Object().Position();
    view.width = static_cast<float>(world.ScreenWidth()) / pixelsPerUnit;
    view.height = static_cast<float>(world.ScreenHeight()) / pixelsPerUnit;
    return view;
}

TextLabel& AddText(Engine::World& world, SceneObject& parent, const char* name, Engine::Vector3 offset,
                   std::string text, float size, Color color, bool bold) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.SetLocalPosition(offset);
    TextLabel& label = object.AddComponent<TextLabel>(std::move(text), size, color);
    label.SetBold(bold);
    label.SetSortingOrder(HouseAdCard::SortingOrder + 2);
    return label;
}

SceneObject& BuildCloseButton(Engine::World& world, SceneObject& card, float cardWidth, float cardHeight) {
    SceneObject& close = world.CreateObject("Close Button", &card);
    // The centre lies 0.675 in from the card's top and right edges; with a radius of 0.45 that
    // leaves a gap of 0.225.
    close.SetLocalPosition({cardWidth * 0.5f - CloseSize * 0.75f, cardHeight * 0.5f - CloseSize * 0.75f, 0.0f});
    Sprite& disc = close.AddComponent<Sprite>(SpriteShape::Circle, CloseSize, CloseSize, CardInk);
    disc.SetSortingOrder(HouseAdCard::SortingOrder + 3);
    TextLabel& cross = close.AddComponent<TextLabel>("X", 0.45f, CardFace);
    cross.SetBold(true);
    cross.SetSortingOrder(HouseAdCard::SortingOrder + 4);
    auto& button = close.AddComponent<Engine::Render::Button>(CloseSize, CloseSize);
    // One above the blocker's order, so a press where the two overlap goes to this button.
    button.SortingOrder = HouseAdCard::SortingOrder + 1;
    // Back closes the card once it may be closed, as it does on a phone.
    button.IsCancel = true;
    return close;
}

}  // namespace

HouseAdCard& HouseAdCard::Open(Engine::World& world, const Timing& timing) {
    Engine::World::BuildScope scope(world);
    const View view = FindView(world);
    SceneObject& root = world.CreateObject("House Ad Card");
    root.SetPosition(view.centre);
    Sprite& shade = root.AddComponent<Sprite>(SpriteShape::RoundedRectangle, view.width, view.height, Shade);
    shade.SetCornerRoundness(0.0f);
    shade.SetSortingOrder(SortingOrder);
    // Catches every press that misses the close button, so nothing below the card reacts to it.
    auto& blocker = root.AddComponent<Engine::Render::Button>(view.width, view.height);
    blocker.SortingOrder = SortingOrder;
    blocker.ShowsPressed = false;
    blocker.BlocksKeysBelow = true;

    const float cardWidth = view.width * 0.8f;
    const float cardHeight = view.height * 0.55f;
    SceneObject& card = world.CreateObject("Card", &root);
    Sprite& face = card.AddComponent<Sprite>(SpriteShape::RoundedRectangle, cardWidth, cardHeight, CardFace);
    face.SetSortingOrder(SortingOrder + 1);
    const bool rewarded = timing.RewardAfterSeconds >= 0.0f;
    AddText(world, card, "Sponsored", {0.0f, cardHeight * 0.5f - 0.6f, 0.0f}, "ADVERTISEMENT", 0.28f, CardInkDim,
            false);
    AddText(world, card, "Headline", {0.0f, 1.4f, 0.0f}, "TENSHOT", 1.0f, Highlight, true);
    AddText(world, card, "Body", {0.0f, 0.0f, 0.0f},
            rewarded ? "Watch to the end\nfor your reward" : "Pairs that make 10\nclear together", 0.42f, CardInk,
            false);

    HouseAdCard& component = root.AddComponent<HouseAdCard>();
    // Must be set before the first Tick, which compares the elapsed time with these limits.
    component.timing = timing;
    component.countdown =
        AddText(world, card, "Countdown", {0.0f, -cardHeight * 0.5f + 0.8f, 0.0f}, "", 0.4f, CardInk, true);
    SceneObject& close = BuildCloseButton(world, card, cardWidth, cardHeight);
    close.GetComponent<Engine::Render::Button>()->OnClick = [handle = Engine::Ref<HouseAdCard>(component)] {
        if (HouseAdCard* opened = handle.Get()) opened->Close();
    };
    component.closeButton = close;
    component.card = card;
    // A tick of no time settles the first picture: with 5 seconds to wait the close button is
    // hidden and the label reads "Close in 5", and with 0 the button is there from the start.
    component.Tick(0.0f);
    world.DontDestroyOnLoad(root);
    component.FadeIn();
    return component;
}

Engine::Render::Button* HouseAdCard::CloseButton() const {
    SceneObject* close = closeButton.Get();
    return close != nullptr ? close->GetComponent<Engine::Render::Button>() : nullptr;
}

// A call before the button unlocks, or a second call, does nothing. The flag is set before
// OnClosed runs, so a handler that destroys the card does not set off OnInterrupted as well.
void HouseAdCard::Close() {
    if (!closable || closed) return;
    closed = true;
    FadeOutAndGo();
    if (OnClosed) OnClosed();
}

// On the real clock, like the countdown: a card also opens and closes over a paused game.
void HouseAdCard::FadeIn() {
    SceneObject& root = Object();
    Engine::Tween::SetTreeOpacity(root, 0.0f);
    Engine::Tween::FadeTreeTo(root, 1.0f, FadeInSeconds).SetRunWhilePaused();
    if (SceneObject* face = card.Get()) {
        face->SetLocalScale(Engine::Vector3::One() * OpeningScale);
        Engine::Tween::ScaleTo(*face, 1.0f, FadeInSeconds).SetRunWhilePaused();
    }
}

void HouseAdCard::FadeOutAndGo() {
    SceneObject& root = Object();
    // What shows now is only the card going: nothing on it takes a press or a key any more.
    for (auto* button : root.GetComponentsInChildren<Engine::Render::Button>(true)) button->Interactable = false;
    // A card closed within its 0.2 second opening still has the fade in running, which would pull
    // the opacity back up against the fade out.
    Engine::Tween::KillTweensOf(root);
    for (auto* part : root.GetComponentsInChildren<Engine::Render::Renderer>()) Engine::Tween::KillTweensOf(*part);
    Engine::Tween::FadeTreeTo(root, 0.0f, FadeOutSeconds)
        .SetRunWhilePaused()
        .OnComplete([handle = Engine::Ref<SceneObject>(root)] {
            // The root may have been destroyed in another way during the fade, so it is looked up
            // again here.
            if (SceneObject* gone = handle.Get()) gone->GetWorld().Destroy(*gone);
        });
}

// An advertisement runs on the real clock: it counts down also over a paused game.
void HouseAdCard::Update() {
    Tick(GetWorld().GetClock().RealDeltaTime());
    // The countdown and the reward are counted frame by frame: a loop that sleeps while the picture is
    // still would show them late.
    if (!closed && (!closable || (GivesReward() && !rewarded))) GetWorld().RequestStep();
}

// A closed card also ends here after its fade, but closed is true by then and nothing more is
// reported.
void HouseAdCard::OnDestroy() {
    if (!closed && OnInterrupted) OnInterrupted();
}

// Time stops counting once the card is closed, so a reward due at 30 seconds is not earned by a
// card closed at 10, even while it fades.
void HouseAdCard::Tick(float deltaSeconds) {
    if (closed) return;
    shownSeconds += deltaSeconds;
    if (!closable && shownSeconds >= timing.ClosableAfterSeconds) {
        closable = true;
    }
    if (SceneObject* close = closeButton.Get()) close->SetActive(closable);
    if (GivesReward() && !rewarded && shownSeconds >= timing.RewardAfterSeconds) {
        // Set before the callback, so the reward is reported only once.
        rewarded = true;
        if (OnRewardEarned) OnRewardEarned();
    }
    ShowCountdown();
}

void HouseAdCard::ShowCountdown() {
    TextLabel* label = countdown.Get();
    if (label == nullptr) return;
    const auto secondsLeft = [this](float until) {
        // Rounds up, so 2.3 seconds left reads 3. The small slack absorbs float error: 3.00001
        // left still reads 3, not 4.
        return std::to_string(static_cast<int>(std::ceil(until - shownSeconds - 1e-4f)));
    };
    // A reward card counts down to its reward only, even if its close button appears earlier or
    // later. Other cards count down to closing, then leave the label empty.
    if (GivesReward()) {
        label->SetText(rewarded ? "Reward earned!" : "Reward in " + secondsLeft(timing.RewardAfterSeconds));
    } else {
        label->SetText(closable ? "" : "Close in " + secondsLeft(timing.ClosableAfterSeconds));
    }
}

}  // namespace Services::Ads
