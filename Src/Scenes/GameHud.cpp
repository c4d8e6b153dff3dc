/*
 * Builds the game scene's display around the board and returns references to the parts that change
 * during play. Each helper creates its objects straight in the world and stores what it made in
 * the shared GameHud. The alarm, the praise, the score popups and the objective panel are created
 * switched off and wait for other code to activate them. Fixed captions and backgrounds are not
 * kept in GameHud, since nothing needs to reach them later through it.
 */
#include "Scenes/GameHud.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Animator.h"
#include "Scenes/DrawingNames.h"
#include "Scenes/GameTemplates.h"
#include "Scenes/ScenePieces.h"
#include "Framework/UI/Palette.h"
#include "Scenes/SortingOrder.h"

namespace Scenes {

namespace {

constexpr float HudY = 6.02f;  // clear of the banner strip at the top
// The row: the pause button at the left end, then three equal columns for level, score and moves.
constexpr float PauseX = -3.75f;
constexpr float PauseSize = 0.95f;
// The column middles are 2.55 apart (-1.95, 0.6, 3.15). The first column therefore begins at
// -3.225, just right of the pause button's edge at -3.275; moving one middle means moving the
// others.
constexpr float LevelX = -1.95f;
constexpr float ScoreX = 0.6f;
constexpr float MovesX = 3.15f;
constexpr float CaptionY = HudY + 0.42f;
constexpr float ValueY = HudY - 0.15f;
constexpr float CaptionSize = 0.26f;
constexpr float ValueSize = 0.62f;
// The low-moves badge frames the number only: its top stays a clear gap below the caption's letters
// (caps about 0.73 of the type size high), whatever the pixel rounding of the window.
constexpr float AlarmWidth = 1.3f;
constexpr float AlarmHeight = 0.66f;
// With the present numbers the badge's top is 5.87 + 0.33 = 6.20 and the caption's lower edge is
// 6.44 - 0.13 = 6.31, so 0.11 remains. A change that closes the gap stops the build.
static_assert(ValueY + AlarmHeight * 0.5f < CaptionY - CaptionSize * 0.5f, "the badge reaches the caption");

Sprite& AddPanel(Engine::World& world, Engine::SceneObject* parent, const char* name, Engine::Vector3 position,
                 float width, float height, Engine::Color color, int order) {
    Sprite& sprite =
        AddSprite(world, parent, name, position, SpriteShape::RoundedRectangle, width, height, color, order);
    sprite.SetCornerRoundness(0.25f);
    return sprite;
}

// A card that pops in and settles, then waits out the rest of the clip.
Engine::Render::Animator::Clip PopClip(Engine::SceneObject& target, float length, float popShare) {
    // The clip outlives this call, so it holds a Ref and looks the object up on each step; once
    // the object is gone the step does nothing.
    Engine::Ref<Engine::SceneObject> handle = target;
    return {length, [handle, popShare](float time) {
                if (Engine::SceneObject* object = handle.Get()) {
                    // Clamped at 1, so after popShare seconds the scale stays at 1 for the rest of
                    // the clip. popShare is in seconds and must be above 0, as it divides.
                    const float pop = std::min(1.0f, time / popShare);
                    // Grows from 0 to 1.12 over the first 70% of the pop, then shrinks by 0.12 to
                    // exactly 1. With popShare 0.35 the peak comes at 0.245 seconds and the rest
                    // at 0.35. The two halves meet at 1.12, so a new peak has to be changed in
                    // each of them.
                    const float scale = pop < 0.7f ? pop / 0.7f * 1.12f : 1.12f - (pop - 0.7f) / 0.3f * 0.12f;
                    object->SetLocalScale(Engine::Vector3::One() * scale);
                }
            }};
}

void BuildPauseButton(Engine::World& world, GameHud& hud) {
    Engine::SceneObject& object = world.CreateObject("Pause Button");
    object.SetPosition({PauseX, HudY});
    Sprite& face = object.AddComponent<Sprite>(SpriteShape::RoundedRectangle, PauseSize, PauseSize, Palette::PanelEdge);
    face.SetCornerRoundness(0.35f);
    // One above the top bar's own order, or the bar could cover the button.
    face.SetSortingOrder(SortingOrder::Hud + 1);
    // Two bars, the sign players know for pause.
    for (const float x : {-0.13f, 0.13f}) {
        Engine::SceneObject& bar = world.CreateObject("Bar", &object);
        bar.SetLocalPosition({x, 0.0f, 0.0f});
        Sprite& sprite = bar.AddComponent<Sprite>(SpriteShape::RoundedRectangle, 0.14f, 0.44f, Palette::Text);
        sprite.SetCornerRoundness(0.5f);
        sprite.SetSortingOrder(SortingOrder::HudText);
    }
    // The button's area is the same square as its face, so a change to PauseSize keeps the two
    // together.
    auto& button = object.AddComponent<Engine::Render::Button>(PauseSize, PauseSize);
    button.SortingOrder = SortingOrder::Hud;
    // Escape and Back open the pause while no panel is up to take them.
    button.IsCancel = true;
    hud.Pause = button;
}

void BuildTopBar(Engine::World& world, GameHud& hud) {
    AddPanel(world, nullptr, "Top Bar", {0.0f, HudY}, 8.8f, 1.55f, Palette::Panel, SortingOrder::Hud);
    BuildPauseButton(world, hud);
    AddText(world, nullptr, "Level Caption", {LevelX, CaptionY}, "LEVEL", CaptionSize, Palette::TextDim,
            SortingOrder::HudText, false);
    hud.Level = AddText(world, nullptr, "Level", {LevelX, ValueY}, "1", ValueSize, Palette::Text,
                        SortingOrder::HudText, true);
    AddText(world, nullptr, "Score Caption", {ScoreX, CaptionY}, "SCORE", CaptionSize, Palette::TextDim,
            SortingOrder::HudText, false);
    hud.Score = AddText(world, nullptr, "Score", {ScoreX, ValueY}, "0", ValueSize, Palette::Text,
                        SortingOrder::HudText, true);
    AddText(world, nullptr, "Moves Caption", {MovesX, CaptionY}, "MOVES", CaptionSize, Palette::TextDim,
            SortingOrder::HudText, false);
    // Sits at the same place as the moves number and is half see-through, with one order above the
    // bar so the bar does not hide it.
    Sprite& alarm = AddPanel(world, nullptr, "Alarm", {MovesX, ValueY}, AlarmWidth, AlarmHeight,
                             Palette::Alarm.WithAlpha(0.45f), SortingOrder::Hud + 1);
    alarm.Object().SetActive(false);
    hud.Alarm = alarm.Object();
    hud.Moves = AddText(world, nullptr, "Moves", {MovesX, ValueY}, "0", ValueSize, Palette::Text,
                        SortingOrder::HudText, true);
}

void BuildProgressBar(Engine::World& world, GameHud& hud) {
    Engine::SceneObject& bar = world.CreateObject("Progress Bar");
    // Placed relative to the board's top, so it follows when the board's layout changes.
    bar.SetPosition({0.0f, GameTemplates::BoardTop + 0.4f});
    Sprite& track = bar.AddComponent<Sprite>(SpriteShape::Bar, 8.6f, 0.16f, Palette::Accent);
    track.SetSortingOrder(SortingOrder::Hud);
    Engine::SceneObject& mask = world.CreateObject("Progress Mask", &bar);
    // The mask has the background's colour and lies over the accent track, so the track is seen
    // only where the mask does not cover it. It is 0.1 longer and 0.06 higher than the track,
    // which keeps a thin accent rim from showing around it. As built, it hides the whole track.
    Sprite& maskSprite = mask.AddComponent<Sprite>(SpriteShape::Bar, 8.7f, 0.22f, Palette::Background);
    maskSprite.SetSortingOrder(SortingOrder::Hud + 1);
    hud.ProgressBar = bar;
    hud.ProgressMask = maskSprite;
}

void BuildPraise(Engine::World& world, GameHud& hud) {
    TextLabel& praise = AddText(world, nullptr, "Praise", {0.0f, 0.6f}, "", 1.0f, Palette::Accent,
                                SortingOrder::Praise, true);
    praise.Object().SetActive(false);
    hud.Praise = praise;
}

// Enough for a long chain: each popup is up for under a second, and a turn's steps come a good
// third of a second apart.
constexpr int ScorePopupCount = 6;
// How far each popup text's dark copy sits down and to the right of it.
constexpr float PopupShadow = 0.035f;

void BuildScorePopups(Engine::World& world, GameHud& hud) {
    for (int index = 0; index < ScorePopupCount; ++index) {
        Engine::SceneObject& root = world.CreateObject("Score Popup");
        Src::Framework::UI::ScorePopups::Popup popup;
        popup.Root = root;
        popup.Amount = AddText(world, &root, "Amount", {}, "", 0.56f, Palette::Text, SortingOrder::Praise + 1, true);
        // The shadow is a child of the text, so it moves with it and needs only the small offset.
        // Its type size must equal the text's, and its order is one lower, or it would cover the
        // letters. The chain line below follows the same pattern.
        popup.AmountShadow = AddText(world, &popup.Amount->Object(), "Shadow", {PopupShadow, -PopupShadow}, "", 0.56f,
                                     Palette::InkDark, SortingOrder::Praise, true);
        popup.Chain =
            AddText(world, &root, "Chain", {0.0f, -0.48f}, "", 0.34f, Palette::Accent, SortingOrder::Praise + 1, true);
        popup.ChainShadow = AddText(world, &popup.Chain->Object(), "Shadow", {PopupShadow, -PopupShadow}, "", 0.34f,
                                    Palette::InkDark, SortingOrder::Praise, true);
        // Matches what ScorePopups expects of its popups: each one inactive until used.
        root.SetActive(false);
        hud.ScorePopups.push_back(popup);
    }
}

void BuildObjectivePanel(Engine::World& world, GameHud& hud) {
    Engine::SceneObject& root = world.CreateObject("Objective Panel");
    AddScreenShade(root, 9.7f, Palette::Letterbox.WithAlpha(0.55f), SortingOrder::Panel);

    Sprite& card = AddPanel(world, &root, "Objective", {0.0f, 0.6f}, 7.2f, 2.0f, Palette::Panel, SortingOrder::Panel + 1);
    AddText(world, &card.Object(), "Objective Text", {}, "Clear the board!", 0.62f, Palette::Text,
            SortingOrder::PanelText, true);
    Sprite& goals = AddPanel(world, &root, "Goals", {0.0f, -1.0f}, 6.0f, 0.9f, Palette::PanelEdge, SortingOrder::Panel + 1);
    AddText(world, &goals.Object(), "Goals Text", {}, "Equal numbers or pairs that make 10", 0.3f,
            Palette::Text, SortingOrder::PanelText, false);

    auto& objective = card.Object().AddComponent<Engine::Render::Animator>();
    // The card settles after 0.35 seconds and the goals strip after 0.45, so the strip lands
    // slightly later. The longer clip lengths, 1.1 and 1.4 seconds, only add time at full size.
    objective.AddClip("Intro", PopClip(card.Object(), 1.1f, 0.35f));
    // DefaultClip refers to the clip by name, so the two strings have to stay the same.
    objective.DefaultClip = "Intro";
    auto& goalsAnimator = goals.Object().AddComponent<Engine::Render::Animator>();
    goalsAnimator.AddClip("Intro", PopClip(goals.Object(), 1.4f, 0.45f));
    goalsAnimator.DefaultClip = "Intro";
    // The shade and both cards hang under this root, so one switch shows or hides them together.
    root.SetActive(false);
    hud.ObjectivePanel = root;
}

}  // namespace

// Each helper fills its own fields and reads none of the others'. Every call creates a whole new
// set of objects, so it belongs once in the building of a scene.
GameHud GameHud::Build(Engine::World& world) {
    GameHud hud;
    BuildTopBar(world, hud);
    BuildProgressBar(world, hud);
    BuildPraise(world, hud);
    BuildScorePopups(world, hud);
    BuildObjectivePanel(world, hud);
    return hud;
}

}  // namespace Scenes
