/*
 * Builds the menu's objects out of sprites, texts and buttons, and collects references to the ones
 * the scene must reach later. MenuLayout::Build runs one builder per area, and each writes its
 * results into the same MenuLayout, so the caller gets the menu as one value. The pop-up panels
 * share BuildPanel, which also makes the save-problem panel when that is asked for separately. Two
 * scales decide what is on top, sorting orders for drawing and button orders for presses, so a new
 * layer needs a fitting place in both. PaintTitle works afterwards, recolouring the title through
 * the kept references.
 */
#include "Scenes/MenuLayout.h"

#include <iterator>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/SwitchKnob.h"
#include "Framework/UI/Palette.h"
#include "Scenes/DrawingNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/SortingOrder.h"
#include "Scenes/SwitchLook.h"

namespace Scenes {

namespace {

// The camera shows 15 units of height; this covers the widest screen the fitter allows and more.
constexpr float FullWidth = 12.0f;
// A switch row runs from -3.2 to 3.2 around its centre. BuildSwitch places the caption at -2.8 and
// the pictures at 1.9 with fixed numbers, so they do not follow a change of this width.
constexpr float SwitchWidth = 6.4f;
constexpr float SwitchHeight = 1.15f;

// Layers above the game's own panel layers: the loading screen covers everything.
constexpr int LoadingOrder = SortingOrder::Panel + 10;
// Buttons take a press by their own order: a panel's buttons over its shade, the shade over the menu.
constexpr int MenuButtonOrder = 0;
constexpr int ShadeButtonOrder = 10;
constexpr int PanelButtonOrder = 11;
// The full ranking is 0, 10, 11, 20. A panel button at 10 or less would no longer rank above its
// own shade, which takes presses over the whole screen.
constexpr int LoadingButtonOrder = 20;

// Makes only the press area; nothing is drawn until the caller adds a face or a text under the
// button's object. The position is local to the parent, and the menu's own buttons pass a null
// parent.
Button& AddButton(World& world, SceneObject* parent, const char* name, Vector3 position, float width, float height,
                  int buttonOrder) {
    SceneObject& object = world.CreateObject(name, parent);
    object.SetLocalPosition(position);
    Button& button = object.AddComponent<Button>(width, height);
    button.SortingOrder = buttonOrder;
    return button;
}

// A full-screen layer that takes every press, so nothing below it can be tapped.
void AddShade(SceneObject& root, Engine::Color color, int order, int buttonOrder) {
    AddScreenShade(root, FullWidth, color, order);
    // The catcher gets no action; it only has to win the press. Its order must lie above what the
    // layer covers and below the layer's own buttons, as 10 lies between the menu's 0 and the
    // panels' 11.
    Button& catcher = root.AddComponent<Button>(FullWidth, ShadeHeight);
    catcher.SortingOrder = buttonOrder;
    catcher.ShowsPressed = false;
    // Nor can a key reach what the layer covers.
    catcher.BlocksKeysBelow = true;
}

// A row of tiles that pair up to ten, in their board colours and with their board digits' ink.
constexpr int TitleNumbers[] = {1, 9, 4, 6, 3, 7};

// Centres six tiles on x = 0: the first is at -2.5 * 1.05 = -2.625 and the last at 2.625, with
// gaps of 0.15 between tiles 0.9 wide. The 2.5 is (6 - 1) / 2, so it must change with the length
// of TitleNumbers.
void BuildTitle(World& world, MenuLayout& layout) {
    float x = -2.5f * 1.05f;
    for (const int digit : TitleNumbers) {
        const Vector3 position{x, 5.3f};
        x += 1.05f;
        // A tile and its digit are added in the same pass, so index i in both lists belongs to
        // TitleNumbers[i]. PaintTitle relies on that match.
        layout.TitleTiles.emplace_back(AddSprite(world, nullptr, "Title Tile", position, SpriteShape::RoundedRectangle,
                                                 0.9f, 0.9f, Palette::Digits[digit], SortingOrder::TileFace));
        layout.TitleDigits.emplace_back(AddText(world, nullptr, "Title Digit", position, std::to_string(digit), 0.55f,
                                                Palette::DigitInk[digit], SortingOrder::TileText, true));
    }
    AddText(world, nullptr, "Title", {0.0f, 3.6f}, "Tenshot", 1.5f, Palette::Text, SortingOrder::HudText, true);
    AddText(world, nullptr, "Tagline", {0.0f, 2.5f}, "Shoot numbers, make tens", 0.36f, Palette::TextDim,
            SortingOrder::HudText);
}

// Play spans y from 0.1 to 1.7 and Levels from -1.1 to -0.1, which leaves 0.2 between their press
// areas. Each face repeats its button's size, so a resize has to change both or the picture and
// the press area no longer agree.
void BuildPlay(World& world, MenuLayout& layout) {
    Button& play = AddButton(world, nullptr, "Play Button", {0.0f, 0.9f}, 6.2f, 1.6f, MenuButtonOrder);
    AddSprite(world, &play.Object(), "Play Face", {}, SpriteShape::RoundedRectangle, 6.2f, 1.6f, Palette::Accent,
              SortingOrder::Hud);
    layout.PlayText = AddText(world, &play.Object(), "Play Text", {}, "PLAY", 0.58f, Palette::Background,
                              SortingOrder::HudText, true);
    play.IsMain = true;
    layout.Play = play;

    Button& levels = AddButton(world, nullptr, "Levels Button", {0.0f, -0.6f}, 6.2f, 1.0f, MenuButtonOrder);
    AddSprite(world, &levels.Object(), "Levels Face", {}, SpriteShape::RoundedRectangle, 6.2f, 1.0f, Palette::Panel,
              SortingOrder::Hud);
    AddText(world, &levels.Object(), "Levels Text", {}, "Levels", 0.42f, Palette::Text, SortingOrder::HudText, true);
    layout.Levels = levels;
}

// Builds one settings row and hands its two pictures back through on and off. They share one spot,
// so only one may be active at a time. No stored setting is read here: the row starts out showing
// the on picture.
Button& BuildSwitch(World& world, const char* name, float y, const std::string& caption, Engine::Ref<SceneObject>& on,
                    Engine::Ref<SceneObject>& off) {
    Button& button = AddButton(world, nullptr, name, {0.0f, y}, SwitchWidth, SwitchHeight, MenuButtonOrder);
    AddSprite(world, &button.Object(), "Face", {}, SpriteShape::RoundedRectangle, SwitchWidth, SwitchHeight,
              Palette::Panel, SortingOrder::Hud);
    AddText(world, &button.Object(), "Caption", {-2.8f, 0.0f}, caption, 0.4f, Palette::Text, SortingOrder::HudText)
        .SetAlignment(TextAlignment::Left);
    on = SwitchLook::Picture(world, button.Object(), true, {1.9f, 0.0f}, SortingOrder::Hud + 1);
    off = SwitchLook::Picture(world, button.Object(), false, {1.9f, 0.0f}, SortingOrder::Hud + 1);
    off->SetActive(false);
    auto& slide = button.Object().AddComponent<Src::Framework::UI::SwitchKnob>();
    slide.OnPicture = on;
    slide.OffPicture = off;
    // The knobs are looked up by name inside the pictures, so this name must match the child that
    // SwitchLook::Picture creates.
    slide.OnKnob = on->FindChild("Knob");
    slide.OffKnob = off->FindChild("Knob");
    return button;
}

// The settings: one switch a row from the top one down.
constexpr float FirstSwitchY = -2.0f;
// Rows are 1.15 high, so this step leaves 0.25 between them and puts the three at -2.0, -3.4 and
// -4.8. A fourth at -6.2 would overlap the privacy link, whose press area begins at -6.0.
constexpr float SwitchStep = 1.4f;

void BuildSwitches(World& world, MenuLayout& layout) {
    float y = FirstSwitchY;
    layout.Sound = BuildSwitch(world, "Sound Button", y, "\u266A  Sound", layout.SoundOn, layout.SoundOff);
    y -= SwitchStep;
    layout.Vibration = BuildSwitch(world, "Vibration Button", y, "\u2248  Vibration", layout.VibrationOn,
                                   layout.VibrationOff);
    y -= SwitchStep;
    layout.ColourBlind = BuildSwitch(world, "Colour Blind Button", y, "\u25D0  Colour-blind",
                                     layout.ColourBlindOn, layout.ColourBlindOff);
    Button& privacy = AddButton(world, nullptr, "Privacy Policy Button", {0.0f, -6.3f}, 3.6f, 0.6f, MenuButtonOrder);
    AddText(world, &privacy.Object(), "Privacy Policy Text", {}, "Privacy policy", 0.3f, Palette::TextDim,
            SortingOrder::HudText);
    layout.PrivacyPolicy = privacy;
}

// The parts that differ from panel to panel, filled with braces in this field order. The plain
// pointers must stay valid through the BuildPanel call, as string literals do; body is a string
// because the save problem's text arrives as one.
struct PanelText {
    const char* name;
    const char* title;
    std::string body;
    std::vector<const char*> captions;  // the first is the main action
};

// The caption also names the button's object. Only the main button gets a face; the others are dim
// text straight on the card, yet their press area is the same 5 by 1.
Button& BuildPanelButton(World& world, SceneObject& card, const char* caption, float y, bool isMain) {
    Button& button = AddButton(world, &card, caption, {0.0f, y}, 5.0f, 1.0f, PanelButtonOrder);
    if (isMain) {
        AddSprite(world, &button.Object(), "Face", {}, SpriteShape::RoundedRectangle, 5.0f, 1.0f, Palette::Accent,
                  SortingOrder::Panel + 2);
    }
    AddText(world, &button.Object(), "Caption", {}, caption, 0.42f, isMain ? Palette::Background : Palette::TextDim,
            SortingOrder::PanelText, isMain);
    return button;
}

// The shade hangs on the root and everything else on the card, so scaling the card for the pop-in
// leaves the shade at full size. The scene wires the buttons by position: two captions take
// indices 0 and 1 and the cross 2, so an added caption shifts the cross.
MenuPanelLayout BuildPanel(World& world, const PanelText& text) {
    MenuPanelLayout panel;
    SceneObject& root = world.CreateObject(text.name);
    AddShade(root, Palette::Letterbox.WithAlpha(0.7f), SortingOrder::Panel, ShadeButtonOrder);
    SceneObject& card = world.CreateObject("View Holder", &root);
    card.SetLocalPosition({0.0f, 0.3f});
    // The edge is 0.2 larger than the card in both directions, so a border of 0.1 shows on each
    // side.
    AddSprite(world, &card, "Card Edge", {}, SpriteShape::RoundedRectangle, 7.8f, 6.2f, Palette::PanelEdge,
              SortingOrder::Panel + 1)
        .SetCornerRoundness(0.08f);
    AddSprite(world, &card, "Card", {}, SpriteShape::RoundedRectangle, 7.6f, 6.0f, Palette::Panel,
              SortingOrder::Panel + 1)
        .SetCornerRoundness(0.07f);
    AddText(world, &card, "Title", {0.0f, 2.0f}, text.title, 0.6f, Palette::Text, SortingOrder::PanelText, true);
    AddText(world, &card, "Body", {0.0f, 0.8f}, text.body, 0.34f, Palette::TextDim, SortingOrder::PanelText);
    // Heights are local to the card, whose bottom is at -3.0. Two buttons, at -1.0 and -2.15, end
    // at -2.65 and fit; a third would end at -3.8 and need a taller card.
    float y = -1.0f;
    for (const char* caption : text.captions) {
        // The list is empty only for the first caption, which makes that one the main action. The
        // button must therefore be added after both tests.
        Button& button = BuildPanelButton(world, card, caption, y, panel.Buttons.empty());
        button.IsMain = panel.Buttons.empty();
        panel.Buttons.emplace_back(button);
        y -= 1.15f;
    }
    // The press area reaches 3.75 across and 2.95 up, just inside the card's corner at 3.8 and
    // 3.0.
    Button& close = AddButton(world, &card, "Close", {3.3f, 2.5f}, 0.9f, 0.9f, PanelButtonOrder);
    close.IsCancel = true;
    AddText(world, &close.Object(), "Cross", {}, "\u00D7", 0.6f, Palette::TextDim, SortingOrder::PanelText);
    panel.Buttons.emplace_back(close);
    // Small and hidden until its first pop-in.
    card.SetLocalScale(Vector3::One() * 0.35f);
    root.SetActive(false);
    panel.Root = root;
    panel.ViewHolder = card;
    return panel;
}

void BuildPanels(World& world, MenuLayout& layout) {
    layout.Review = BuildPanel(world, {"Review Panel", "Enjoying Tenshot?",
                                       "A few stars in the store\nhelp the game grow.", {"Rate Tenshot", "Not now"}});
    layout.NoNewLevel = BuildPanel(world, {"No New Level Panel", "All levels played!",
                                           "You have won every level there is.\nNew ones are on the way.",
                                           {"Back to menu"}});
    layout.InternetRequired = BuildPanel(world, {"Internet Required Panel", "No levels yet",
                                                 "Levels come from the internet.\nConnect and try again.",
                                                 {"Back to menu"}});
}

// The Levels screen's layers, over the menu's panels' shade: rows, then the covers that hide a row
// half out of the window, then the title and the cross.
constexpr int LevelsRowOrder = SortingOrder::Panel + 2;
// Within a row the ring is drawn at Panel + 2, the face at + 3 and the texts at + 4, so the covers
// at + 5 hide every part of it. Another row layer has to stay below the covers.
constexpr int LevelsCoverOrder = SortingOrder::Panel + 5;
constexpr int LevelsTopOrder = SortingOrder::Panel + 6;
constexpr float LevelsCardWidth = 7.6f;
constexpr float LevelsCardHeight = 11.8f;
constexpr float LevelsRowWidth = 6.8f;
constexpr int LevelsVisibleRows = 9;

// Builds the card, the window and a stock of blank rows. The rows get neither a place nor a text
// here; they go to the LevelsPanel component together with the list's measures.
void BuildLevelsScreen(World& world, MenuLayout& layout) {
    LevelsScreenLayout& screen = layout.LevelsScreen;
    const float rowHeight = Src::Framework::UI::LevelsPanel::RowHeight;
    SceneObject& root = world.CreateObject("Levels Screen");
    AddShade(root, Palette::Letterbox.WithAlpha(0.8f), SortingOrder::Panel, ShadeButtonOrder);
    const float top = LevelsCardHeight * 0.5f;
    AddSprite(world, &root, "Card Edge", {}, SpriteShape::RoundedRectangle, LevelsCardWidth + 0.2f,
              LevelsCardHeight + 0.2f, Palette::PanelEdge, SortingOrder::Panel + 1)
        .SetCornerRoundness(0.06f);
    AddSprite(world, &root, "Card", {}, SpriteShape::RoundedRectangle, LevelsCardWidth, LevelsCardHeight,
              Palette::Panel, SortingOrder::Panel + 1)
        .SetCornerRoundness(0.05f);
    AddText(world, &root, "Title", {0.0f, top - 0.8f}, "Levels", 0.6f, Palette::Text, LevelsTopOrder, true);
    Button& close = AddButton(world, &root, "Close", {3.2f, top - 0.7f}, 0.9f, 0.9f, PanelButtonOrder);
    close.IsCancel = true;
    AddText(world, &close.Object(), "Cross", {}, "\u00D7", 0.6f, Palette::TextDim, LevelsTopOrder);
    screen.Close = close;

    // With a card 11.8 high, top is 5.9 and the list starts at 4.3, under the title at 5.1. The
    // covers and the hint are placed from this value, so they move along with it.
    screen.ListTop = top - 1.6f;
    screen.ListWidth = LevelsRowWidth;
    screen.VisibleRows = LevelsVisibleRows;
    const float window = static_cast<float>(LevelsVisibleRows) * rowHeight;
    // A row height of card above and below the window, drawn over the rows.
    AddSprite(world, &root, "Top Cover", {0.0f, screen.ListTop + rowHeight * 0.5f}, SpriteShape::RoundedRectangle,
              LevelsCardWidth, rowHeight, Palette::Panel, LevelsCoverOrder)
        .SetCornerRoundness(0.0f);
    // The covers meet the window exactly: the upper one's lower edge is at ListTop, and this one's
    // upper edge is at ListTop - window. Their corners are square so that a row cannot peek out at
    // the sides.
    AddSprite(world, &root, "Bottom Cover", {0.0f, screen.ListTop - window - rowHeight * 0.5f},
              SpriteShape::RoundedRectangle, LevelsCardWidth, rowHeight, Palette::Panel, LevelsCoverOrder)
        .SetCornerRoundness(0.0f);
    AddText(world, &root, "Scroll Hint", {0.0f, screen.ListTop - window - 0.5f}, "Drag, wheel or arrow keys to scroll", 0.26f,
            Palette::TextDim, LevelsTopOrder);

    SceneObject& selection = world.CreateObject("Selection", &root);
    // The ring is drawn under the row's face and is 0.12 larger both ways (6.92 against 6.8 in
    // width), so only a rim of 0.06 shows around the selected row.
    AddSprite(world, &selection, "Ring", {}, SpriteShape::RoundedRectangle, LevelsRowWidth + 0.12f, rowHeight - 0.02f,
              Palette::Accent, LevelsRowOrder)
        .SetCornerRoundness(0.3f);
    screen.Selection = selection;
    // One row more than the window holds. When the list rests between rows, half a row can show at
    // the top, eight whole ones below it and half a row at the bottom, which takes ten.
    for (int slot = 0; slot <= LevelsVisibleRows; ++slot) {
        SceneObject& row = world.CreateObject("Level Row", &root);
        AddSprite(world, &row, "Face", {}, SpriteShape::RoundedRectangle, LevelsRowWidth, rowHeight - 0.14f,
                  Palette::PanelEdge, LevelsRowOrder + 1)
            .SetCornerRoundness(0.3f);
        // The texts sit 0.35 inside the row's ends, at -3.05 and 3.05, and are aligned to grow
        // towards the middle, so a long name can run into the best result.
        TextLabel& name = AddText(world, &row, "Name", {-LevelsRowWidth * 0.5f + 0.35f, 0.0f}, "", 0.38f,
                                  Palette::Text, LevelsRowOrder + 2, true);
        name.SetAlignment(TextAlignment::Left);
        TextLabel& best = AddText(world, &row, "Best", {LevelsRowWidth * 0.5f - 0.35f, 0.0f}, "", 0.34f,
                                  Palette::Accent, LevelsRowOrder + 2);
        best.SetAlignment(TextAlignment::Right);
        screen.Rows.push_back({row, name, best});
    }
    root.SetActive(false);
    screen.Root = root;
}

// The root is left active so the menu is covered from the start. Its layers begin at Panel + 10,
// above the Levels screen's highest at Panel + 6.
void BuildLoadingScreen(World& world, MenuLayout& layout) {
    SceneObject& root = world.CreateObject("Loading Screen");
    AddShade(root, Palette::Background, LoadingOrder, LoadingButtonOrder);
    AddText(world, &root, "Title", {0.0f, 1.0f}, "Tenshot", 1.5f, Palette::Text, LoadingOrder + 2, true);
    AddText(world, &root, "Caption", {0.0f, -0.5f}, "Loading", 0.34f, Palette::TextDim, LoadingOrder + 2);
    AddSprite(world, &root, "Bar Track", {0.0f, -1.3f}, SpriteShape::RoundedRectangle, 4.2f, 0.2f, Palette::Panel,
              LoadingOrder + 1)
        .SetCornerRoundness(0.5f);
    Sprite& bar = AddSprite(world, &root, "Bar", {0.0f, -1.3f}, SpriteShape::Bar, 4.2f, 0.2f, Palette::Accent,
                            LoadingOrder + 2);
    // The bar lies exactly over its track. The scene's animation starts from the current fill, so
    // it must be zero here for the bar to run its full length.
    bar.SetFillAmount(0.0f);
    layout.LoadingScreen = root;
    layout.LoadingBar = bar;
}

}  // namespace

// Separate from Build because the panel is wanted only when there is a problem to report. The text
// goes into the body unchanged.
MenuPanelLayout MenuLayout::BuildSaveProblem(World& world, const std::string& problem) {
    return BuildPanel(world, {"Save Problem Panel", "Progress not saved", problem, {"Play anyway"}});
}

// No builder reads what another has written, so their order decides only the order in which
// objects are created.
MenuLayout MenuLayout::Build(World& world) {
    MenuLayout layout;
    BuildTitle(world, layout);
    BuildPlay(world, layout);
    BuildSwitches(world, layout);
    BuildPanels(world, layout);
    BuildLevelsScreen(world, layout);
    BuildLoadingScreen(world, layout);
    return layout;
}

// Can be called again at any time, since it only sets colours. Tiles or digits that no longer
// exist are skipped, and the length checks make an unfilled layout a no-op.
void MenuLayout::PaintTitle(bool colourBlind) const {
    const Palette::DigitColours colours = Palette::TileColours(colourBlind);
    for (std::size_t i = 0; i < TitleTiles.size() && i < std::size(TitleNumbers); ++i) {
        // The colour tables are indexed by the digit shown, not by the tile's position: the second
        // tile, i = 1, shows 9 and takes entry 9.
        const auto digit = static_cast<std::size_t>(TitleNumbers[i]);
        if (Engine::Render::Sprite* tile = TitleTiles[i].Get()) tile->SetColor(colours.Faces[digit]);
        if (i < TitleDigits.size()) {
            if (Engine::Render::TextLabel* label = TitleDigits[i].Get()) label->SetColor(colours.Ink[digit]);
        }
    }
}

}  // namespace Scenes
