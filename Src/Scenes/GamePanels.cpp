/*
 * Builds the win, lose and pause panels of the game scene and returns a reference to each one's
 * controller. A panel comes in two parts: a root holding the shade and the scaled-down holder with
 * its content, switched off once built, and a controller object outside that root which receives
 * references to the pieces. Small helpers make the shared pieces, and Bind joins a button's click
 * to a controller method. Content is placed from the holder's middle, so card heights, steps and
 * positions depend on one another.
 */
#include "Scenes/GamePanels.h"

#include <functional>
#include <string>
#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/AdsSystem/AdsSdkInit.h"
#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/PreferenceSwitch.h"
#include "Framework/UI/SwitchKnob.h"
#include "Framework/UI/Palette.h"
#include "Scenes/DrawingNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/SortingOrder.h"
#include "Scenes/SoundBank.h"
#include "Scenes/SwitchLook.h"

namespace Scenes {

namespace {

namespace UI = Src::Framework::UI;

// The panels' own layers, above the board, the HUD and the objective panel's card. The confetti flies
// over the card but behind the title, the stars and the buttons.
constexpr int ShadeOrder = SortingOrder::Panel;
constexpr int CardOrder = SortingOrder::Panel + 1;
constexpr int SparkOrder = SortingOrder::PanelText;
constexpr int FaceOrder = SortingOrder::PanelText + 1;
// Labels lie one above the faces so a button's own face cannot cover its text.
constexpr int LabelOrder = SortingOrder::PanelText + 2;

// The content pops in from here.
constexpr float StartScale = UI::LosePanel::HiddenScale;
// WinPanel::ShowStars grows each star to scale 1, so this has to stay below 1 for the growth to be
// seen.
constexpr float StarStartScale = 0.2f;
// Has to stay wider than the widest row on a card, now 6.0 for the switches and the revive button.
constexpr float CardWidth = 7.6f;
constexpr float ButtonWidth = 4.4f;
constexpr float ButtonHeight = 1.1f;
constexpr Color ReviveColor = Palette::Digits[4];
// The lose panel's buttons, one step apart from the top slot down: the revive, Retry and Menu, or
// Retry and Menu closed up into the top two slots on a card one step shorter.
constexpr float ButtonStep = 1.35f;
// The slots lie at 0.6, -0.75 and -2.1. With buttons 1.1 high and a step of 1.35, a gap of 0.25 is
// left between neighbours.
constexpr float LoseButtonsMiddle = -0.75f;
constexpr float LoseCardHeight = 6.8f;
// The pause panel's switch rows.
constexpr float SwitchRowWidth = 6.0f;
constexpr float SwitchRowHeight = 0.95f;
constexpr float SwitchRowStep = 1.15f;

// The root carries the shade and everything seen of a panel, so activating or deactivating it
// shows or hides the panel as a whole.
SceneObject& BuildRoot(World& world, const char* name) {
    SceneObject& root = world.CreateObject(name);
    AddScreenShade(root, 9.7f, Palette::Letterbox.WithAlpha(0.6f), ShadeOrder);
    return root;
}

// The card is a child of its own, so a panel can change its height without moving the content.
SceneObject& BuildHolder(World& world, SceneObject& root, float cardHeight) {
    SceneObject& holder = world.CreateObject("View Holder", &root);
    holder.SetLocalPosition({0.0f, 0.4f, 0.0f});
    // The holder starts small because the pop-in scales it up; its children keep their full-size
    // offsets and grow along with it.
    holder.SetLocalScale(Vector3::One() * StartScale);
    // BuildLosePanel finds this object again by the name "Card", so a new name must be changed
    // there too.
    SceneObject& cardObject = world.CreateObject("Card", &holder);
    Sprite& card = cardObject.AddComponent<Sprite>(SpriteShape::RoundedRectangle, CardWidth, cardHeight, Palette::Panel);
    card.SetSortingOrder(CardOrder);
    card.SetCornerRoundness(0.12f);
    return holder;
}

// The panels' words are all bold, and drawn over the card unless told otherwise.
TextLabel& AddLabel(World& world, SceneObject& parent, const char* name, Vector3 offset, const std::string& text,
                    float size, Color color, int order = LabelOrder) {
    return AddText(world, &parent, name, offset, text, size, color, order, true);
}

// Makes the face, the word and the clickable area as one object and leaves the click unset; the
// caller binds it and marks the button as main or cancel where that applies.
Button& AddButton(World& world, SceneObject& parent, const char* name, Vector3 offset, const std::string& text,
                  Color face, Color ink, float width = ButtonWidth) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.SetLocalPosition(offset);
    Sprite& sprite = object.AddComponent<Sprite>(SpriteShape::RoundedRectangle, width, ButtonHeight, face);
    sprite.SetSortingOrder(FaceOrder);
    sprite.SetCornerRoundness(0.45f);
    AddLabel(world, object, "Label", {}, text, 0.46f, ink);
    // Takes the same width and height as the face, so the clickable area matches what is drawn.
    Button& button = object.AddComponent<Button>(width, ButtonHeight);
    button.SortingOrder = FaceOrder;
    return button;
}

SceneObject& AddStar(World& world, SceneObject& parent, const char* name, Vector3 offset) {
    SceneObject& star = world.CreateObject(name, &parent);
    star.SetLocalPosition(offset);
    star.SetLocalScale(Vector3::One() * StarStartScale);
    Sprite& disc = star.AddComponent<Sprite>(SpriteShape::Circle, 1.4f, 1.4f, Palette::Accent);
    disc.SetSortingOrder(FaceOrder);
    // The glyph has the background's colour on an accent disc, so the star looks cut out of it.
    AddLabel(world, star, "Glyph", {}, "\u2605", 1.0f, Palette::Background);
    // WinPanel::ShowStars activates the stars one after another, each as its growth begins.
    star.SetActive(false);
    return star;
}

SceneObject& AddParticles(World& world, SceneObject& parent) {
    SceneObject& burst = world.CreateObject("Winner Particles", &parent);
    burst.SetLocalPosition({0.0f, 2.2f, 0.0f});
    const Engine::Render::ParticleSystem::Settings settings{
        .count = 48, .lifetime = 1.1f, .minSpeed = 2.0f, .maxSpeed = 6.0f, .size = 0.22f, .color = Palette::Accent};
    auto& particles = burst.AddComponent<Engine::Render::ParticleSystem>(settings);
    particles.SetSortingOrder(SparkOrder);
    // Stays off until WinPanel::ShowStars activates it, after the panel's pop has finished.
    burst.SetActive(false);
    return burst;
}

// Panel is deduced from both the reference and the method, so the two must name exactly the same
// class, and the method takes no arguments. The click holds a Ref rather than a pointer: if the
// controller is gone by then, the click does nothing. Binding a button again replaces its earlier
// action.
template <class Panel>
void Bind(Button& button, const Engine::Ref<Panel>& panel, void (Panel::*action)()) {
    button.OnClick = [panel, action] {
        if (Panel* target = panel.Get()) (target->*action)();
    };
}

Engine::Ref<UI::WinPanel> BuildWinPanel(
    World& world, const Engine::Ref<Src::Framework::GameBoard::ScoreSystem::ScoreManager>& score) {
    SceneObject& root = BuildRoot(world, "Win Panel");
    SceneObject& holder = BuildHolder(world, root, 8.6f);
    AddLabel(world, holder, "Title", {0.0f, 3.35f, 0.0f}, "Level Complete!", 0.72f, Palette::Accent);
    // The controller gets its own top-level object, because a component under the root would be
    // switched off together with the panel.
    auto& panel = world.CreateObject("Win Panel Controller").AddComponent<UI::WinPanel>();
    panel.WinPanelRoot = root;
    panel.ViewHolder = holder;
    panel.Star1 = AddStar(world, holder, "Star 1", {-1.9f, 1.8f, 0.0f});
    // The middle star sits 0.3 above its neighbours, which sets the three in a shallow arc.
    panel.Star2 = AddStar(world, holder, "Star 2", {0.0f, 2.1f, 0.0f});
    panel.Star3 = AddStar(world, holder, "Star 3", {1.9f, 1.8f, 0.0f});
    panel.WinnerParticles = AddParticles(world, holder);
    panel.PointsText = AddLabel(world, holder, "Points", {0.0f, 0.35f, 0.0f}, "Points: 0", 0.62f, Palette::Text);
    // The controller reads the points through this reference when it shows the panel; without it,
    // the panel shows 0.
    panel.ScoreManager = score;
    panel.WinSound = SoundBank::Get().Win;

    const Engine::Ref<UI::WinPanel> handle = panel;
    Button& next =
        AddButton(world, holder, "Next Button", {0.0f, -1.5f, 0.0f}, "Next", Palette::Accent, Palette::Background);
    Bind(next, handle, &UI::WinPanel::Next);
    next.IsMain = true;
    // WinPanel::Show switches this button on along with the root, so it needs both to become
    // visible.
    next.Object().SetActive(false);
    Button& cancel =
        AddButton(world, holder, "Cancel Button", {0.0f, -3.0f, 0.0f}, "Menu", Palette::PanelEdge, Palette::Text);
    Bind(cancel, handle, &UI::WinPanel::Cancel);
    cancel.IsCancel = true;
    panel.NextButton = next;
    panel.CancelButton = cancel;
    root.SetActive(false);
    return handle;
}

// Builds both layouts of the lose panel at once, one with the revive button and one without, and
// hands LosePanel the places and card heights for each. Buttons of the two layouts overlap by
// design, so they are alternatives and not meant to be seen together.
Engine::Ref<UI::LosePanel> BuildLosePanel(World& world,
                                          const Engine::Ref<Src::Framework::InputSystem::MoveController>& moves) {
    SceneObject& root = BuildRoot(world, "Lose Panel");
    SceneObject& holder = BuildHolder(world, root, LoseCardHeight);
    AddLabel(world, holder, "Title", {0.0f, 2.65f, 0.0f}, "Level Failed", 0.72f, Palette::Alarm);
    auto& panel = world.CreateObject("Lose Panel Controller").AddComponent<UI::LosePanel>();
    panel.MoveController = moves;
    panel.LosePanelRoot = root;
    panel.ViewHolder = holder;
    panel.LoseSound = SoundBank::Get().Lose;
    panel.ReasonText = AddLabel(world, holder, "Reason", {0.0f, 1.85f, 0.0f}, "", 0.42f, Palette::TextDim);

    const Engine::Ref<UI::LosePanel> handle = panel;
    const float topSlot = LoseButtonsMiddle + ButtonStep;
    // Shares the top slot with the revive button built next: this Retry belongs to the layout
    // without a revive.
    Button& alone = AddButton(world, holder, "Retry Button", {0.0f, topSlot, 0.0f}, "Retry", Palette::Accent,
                              Palette::Background);
    Bind(alone, handle, &UI::LosePanel::Retry);
    alone.IsMain = true;
    Button& addMoves = AddButton(world, holder, "Add Moves Button", {0.0f, LoseButtonsMiddle + ButtonStep, 0.0f},
                                 "Watch ad: +5 Moves", ReviveColor, Palette::Background, 6.0f);
    Bind(addMoves, handle, &UI::LosePanel::AddFiveMoves);
    // The second Retry stands one slot lower, under the revive button. Both lead to
    // LosePanel::Retry and both are the main button of their layout.
    Button& withAddMoves = AddButton(world, holder, "Retry Button With Add Moves", {0.0f, LoseButtonsMiddle, 0.0f},
                                     "Retry", Palette::Accent, Palette::Background);
    Bind(withAddMoves, handle, &UI::LosePanel::Retry);
    withAddMoves.IsMain = true;
    // Starts in the middle slot, its place in the layout without a revive. In the other layout
    // that slot belongs to Retry, so Menu has to move down to -2.1.
    Button& cancel = AddButton(world, holder, "Cancel Button", {0.0f, LoseButtonsMiddle, 0.0f}, "Menu",
                               Palette::PanelEdge, Palette::Text);
    Bind(cancel, handle, &UI::LosePanel::Cancel);
    cancel.IsCancel = true;
    panel.RetryButtonAlone = alone;
    panel.AddMovesButton = addMoves;
    panel.RetryButtonWithAddMoves = withAddMoves;
    panel.CancelButton = cancel;
    panel.CancelPlaceAlone = Vector3{0.0f, LoseButtonsMiddle, 0.0f};
    panel.CancelPlaceWithRevive = Vector3{0.0f, LoseButtonsMiddle - ButtonStep, 0.0f};
    // Relies on BuildHolder having made a child named "Card"; the result is used without a null
    // check.
    panel.Card = holder.FindChild("Card")->GetComponent<Sprite>();
    panel.CardHeightWithRevive = LoseCardHeight;
    // One button fewer takes one step off the card: 6.8 - 1.35 = 5.45.
    panel.CardHeightAlone = LoseCardHeight - ButtonStep;
    root.SetActive(false);
    return handle;
}

// A switch row of the pause panel: its caption at the left, the picture of its state at the right.
// The switch reads and writes the same preference as the menu's switch of that name.
Button& AddSwitch(World& world, SceneObject& parent, const char* name, float y, const std::string& caption,
                  const char* key, std::function<void(bool)> apply) {
    // Two components work on the same pair of pictures: PreferenceSwitch gets the key and the
    // action, and SwitchKnob watches which picture is active and slides the knob. They need no
    // link to each other, but both must be given the same two pictures.
    SceneObject& object = world.CreateObject(name, &parent);
    object.SetLocalPosition({0.0f, y, 0.0f});
    Sprite& face = object.AddComponent<Sprite>(SpriteShape::RoundedRectangle, SwitchRowWidth, SwitchRowHeight,
                                               Palette::BoardFace);
    face.SetSortingOrder(FaceOrder);
    face.SetCornerRoundness(0.45f);
    // The text starts 0.4 in from the row's left edge, at -3.0 + 0.4 = -2.6, which holds only with
    // the left alignment set below.
    TextLabel& label = AddLabel(world, object, "Caption", {-SwitchRowWidth * 0.5f + 0.4f, 0.0f, 0.0f}, caption, 0.4f,
                                Palette::Text);
    label.SetAlignment(Engine::Render::TextAlignment::Left);
    // AddLabel makes every label bold; the switch captions are the exception.
    label.SetBold(false);
    const Vector3 picturePlace{SwitchRowWidth * 0.5f - 1.2f, 0.0f, 0.0f};
    // Both pictures stand on the same spot, so changing from one to the other looks like a single
    // switch changing.
    SceneObject& on = SwitchLook::Picture(world, object, true, picturePlace, LabelOrder);
    SceneObject& off = SwitchLook::Picture(world, object, false, picturePlace, LabelOrder);
    auto& setting = object.AddComponent<UI::PreferenceSwitch>();
    setting.Key = key;
    setting.OnPicture = on;
    setting.OffPicture = off;
    setting.Apply = std::move(apply);
    auto& slide = object.AddComponent<UI::SwitchKnob>();
    slide.OnPicture = on;
    slide.OffPicture = off;
    // The knobs are found by name among the children SwitchLook makes. If either is missing,
    // SwitchKnob skips the slide and the picture simply changes.
    slide.OnKnob = on.FindChild("Knob");
    slide.OffKnob = off.FindChild("Knob");
    // The whole row takes the click, not just the small picture at its right.
    Button& button = object.AddComponent<Button>(SwitchRowWidth, SwitchRowHeight);
    button.SortingOrder = FaceOrder;
    // The Ref is written out because a template cannot deduce Panel from a plain component
    // reference.
    Bind(button, Engine::Ref<UI::PreferenceSwitch>(setting), &UI::PreferenceSwitch::Toggle);
    return button;
}

// Lays the rows out with a running y that steps down the card. The constants below size the card,
// so a new row needs its count raised as well as its own step of y, or the last row runs past the
// lower margin.
Engine::Ref<UI::PausePanel> BuildPausePanel(World& world, const Engine::Ref<Button>& pauseButton,
                                            const Engine::Ref<Src::Framework::InputSystem::HintFinder>& hints) {
    using Src::Framework::LoaderSystem::MenuController;
    // From the top: the title, the hint's note, the buttons one step apart, a small gap, then the two
    // switches. The card grows with its rows.
    constexpr int ButtonCount = 4;
    constexpr int SwitchCount = 2;
    constexpr float Margin = 0.5f;
    constexpr float TitleRow = 1.2f;
    constexpr float NoteRow = 0.5f;
    constexpr float SwitchGap = 0.2f;
    // Adds up to 1.0 + 1.2 + 0.5 + 5.4 + 0.2 + 2.3 = 10.6, which puts Top at 5.3 - 0.5 = 4.8.
    constexpr float CardHeight =
        2.0f * Margin + TitleRow + NoteRow + ButtonCount * ButtonStep + SwitchGap + SwitchCount * SwitchRowStep;
    constexpr float Top = CardHeight * 0.5f - Margin;

    SceneObject& root = BuildRoot(world, "Pause Panel");
    SceneObject& holder = BuildHolder(world, root, CardHeight);
    AddLabel(world, holder, "Title", {0.0f, Top - 0.45f, 0.0f}, "Paused", 0.72f, Palette::Accent);
    auto& panel = world.CreateObject("Pause Panel Controller").AddComponent<UI::PausePanel>();
    panel.PausePanelRoot = root;
    panel.ViewHolder = holder;
    panel.PauseButton = pauseButton;
    panel.HintFinder = hints;
    panel.HintText = AddLabel(world, holder, "Hint Text", {0.0f, Top - TitleRow - NoteRow * 0.3f, 0.0f}, "", 0.3f,
                              Palette::TextDim);

    const Engine::Ref<UI::PausePanel> handle = panel;
    // y is the middle of a row, hence the half step: 4.8 - 1.2 - 0.5 - 0.675 = 2.425. The next
    // three buttons follow at 1.075, -0.275 and -1.625.
    float y = Top - TitleRow - NoteRow - ButtonStep * 0.5f;
    Button& resume = AddButton(world, holder, "Resume Button", {0.0f, y, 0.0f}, "Resume", Palette::Accent,
                               Palette::Background);
    Bind(resume, handle, &UI::PausePanel::Resume);
    // Enter, Escape and Back all go back to the game.
    resume.IsMain = true;
    resume.IsCancel = true;
    y -= ButtonStep;
    Button& hint = AddButton(world, holder, "Hint Button", {0.0f, y, 0.0f}, "Hint", Palette::PanelEdge, Palette::Text);
    Bind(hint, handle, &UI::PausePanel::Hint);
    y -= ButtonStep;
    Button& restart =
        AddButton(world, holder, "Restart Button", {0.0f, y, 0.0f}, "Restart", Palette::PanelEdge, Palette::Text);
    Bind(restart, handle, &UI::PausePanel::Restart);
    SceneObject& offer = world.CreateObject("Restart Offer", &restart.Object());
    // The ring is 0.2 larger than the button both ways and drawn one order behind its face, so
    // only a rim 0.1 wide shows. As a child of the button it stays around it wherever the button
    // goes.
    Sprite& ring = offer.AddComponent<Sprite>(SpriteShape::RoundedRectangle, ButtonWidth + 0.2f, ButtonHeight + 0.2f,
                                              Palette::Accent);
    ring.SetCornerRoundness(0.5f);
    ring.SetSortingOrder(FaceOrder - 1);
    offer.SetActive(false);
    panel.RestartOffer = offer;
    y -= ButtonStep;
    Button& menu = AddButton(world, holder, "Menu Button", {0.0f, y, 0.0f}, "Menu", Palette::PanelEdge, Palette::Text);
    Bind(menu, handle, &UI::PausePanel::Menu);

    // From the middle of a button row to the middle of a switch row is half of each step plus the
    // gap: 1.25 + 0.2 = 1.45. Sound lands at -3.075 and Vibration at -4.225, whose row ends at
    // -4.8, exactly the lower margin.
    y -= (ButtonStep + SwitchRowStep) * 0.5f + SwitchGap;
    // The action passes the new state on to the game's shared flag, while the key names the stored
    // preference.
    Button& sound = AddSwitch(world, holder, "Sound Switch", y, "\u266A  Sound", MenuController::AudioKey,
                              [](bool isOn) { Src::Framework::Main::BusSystem::IsAudioOn = isOn; });
    y -= SwitchRowStep;
    Button& vibration =
        AddSwitch(world, holder, "Vibration Switch", y, "\u2248  Vibration", MenuController::VibrationKey,
                  [](bool isOn) { Src::Framework::Main::BusSystem::IsVibrationOn = isOn; });
    panel.ResumeButton = resume;
    panel.HintButton = hint;
    panel.RestartButton = restart;
    panel.MenuButton = menu;
    panel.SoundButton = sound;
    panel.VibrationButton = vibration;
    // The pause button is made outside this panel and only passed in, so it has to exist before
    // this call. Without it the panel is still built, but this click has nothing to open it.
    if (Button* button = pauseButton.Get()) Bind(*button, handle, &UI::PausePanel::Pause);
    root.SetActive(false);
    return handle;
}

}  // namespace

// The references passed in are handed on to the controllers, so the objects behind them are best
// created first; for the pause button this is a must, as its click is bound during the call.
GamePanels GamePanels::Build(World& world,
                             const Engine::Ref<Src::Framework::GameBoard::ScoreSystem::ScoreManager>& score,
                             const Engine::Ref<Src::Framework::InputSystem::MoveController>& moves,
                             const Engine::Ref<Button>& pauseButton,
                             const Engine::Ref<Src::Framework::InputSystem::HintFinder>& hints) {
    world.CreateObject("Ads Sdk Init").AddComponent<Src::Framework::AdsSystem::AdsSdkInit>();
    GamePanels panels;
    panels.Win = BuildWinPanel(world, score);
    panels.Lose = BuildLosePanel(world, moves);
    panels.Pause = BuildPausePanel(world, pauseButton, hints);
    return panels;
}

}  // namespace Scenes
