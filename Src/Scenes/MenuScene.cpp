/*
 * Registers the menu scene with the world and builds it from a MenuSettings. Build makes the
 * camera and the MenuLayout first, then attaches controllers and panels, hands them the references
 * and settings they need, and gives the buttons their actions. After that, a press goes from a
 * button's OnClick straight to a component's method. The layout is local to Build, so whatever
 * runs later keeps its own Ref or copy. The camera has to exist before the Levels screen is wired,
 * because that step looks it up in the world.
 */
#include "Scenes/MenuScene.h"

#include <functional>
#include <utility>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Framework/Analytics/AnalyticsIntegration.h"
#include "Framework/BackendSystem/BackendInit.h"
#include "Framework/LoaderSystem/Bootstrapper.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/LoaderSystem/PlayButtonLabel.h"
#include "Framework/Main/AspectRatioFixer.h"
#include "Framework/Main/SceneInitializer.h"
#include "Framework/UI/InformationPanel.h"
#include "Framework/UI/InternetRequiredPanel.h"
#include "Framework/UI/LevelsPanel.h"
#include "Framework/UI/NoNewLevelPanel.h"
#include "Framework/UI/PreferenceSwitch.h"
#include "Framework/UI/QuitOnBack.h"
#include "Framework/UI/ReviewPanel.h"
#include "Framework/UI/SaveProblemPanel.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/MenuLayout.h"
#include "Framework/UI/Palette.h"

namespace Scenes {

namespace {

namespace Loader = Src::Framework::LoaderSystem;
namespace UI = Src::Framework::UI;
using Engine::Ref;
using Engine::World;
using Src::Framework::UI::Palette;

constexpr float CameraHalfHeight = 7.5f;  // the same 15 units of height as the game scene

// For components that need no place in the layout: each gets a new object of its own, with no
// parent given.
template <class T>
T& AddOn(World& world, const char* name) {
    return world.CreateObject(name).AddComponent<T>();
}

// A button action that does nothing once its target is gone.
template <class T>
std::function<void()> Action(T& target, void (T::*method)()) {
    // The lambda holds a Ref instead of a plain reference, so a press that comes after the target
    // is destroyed finds null and is dropped.
    return [handle = Ref<T>(target), method] {
        if (T* live = handle.Get()) (live->*method)();
    };
}

void BuildCamera(World& world) {
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    object.AddComponent<Engine::Render::Camera>(CameraHalfHeight).SetBackground(Palette::Background);
    object.AddComponent<Src::Framework::Main::AspectRatioFixer>();
}

// Puts the component on the panel's root, the same object it is given as PanelRoot, which the
// layout leaves inactive. Panel can be any component type with PanelRoot and ViewHolder members
// that accept the layout's references.
template <class Panel>
Panel& AddPanel(const MenuPanelLayout& layout) {
    auto& panel = layout.Root->AddComponent<Panel>();
    panel.PanelRoot = layout.Root;
    panel.ViewHolder = layout.ViewHolder;
    return panel;
}

// Every panel but the review one has its main button and the cross, both closing it.
void WireClosing(UI::InformationPanel& panel, const MenuPanelLayout& layout) {
    // Relies on the layout's order, with the main button first and the cross last. In a panel with
    // more captions the buttons between them would stay without an action.
    layout.Buttons.front()->OnClick = Action(panel, &UI::InformationPanel::OnBackToMenu);
    layout.Buttons.back()->OnClick = Action(panel, &UI::InformationPanel::CancelButton);
}

void BuildPanels(const MenuLayout& layout, const MenuSettings& settings) {
    auto& review = AddPanel<UI::ReviewPanel>(layout.Review);
    review.StoreLink = settings.StoreLink;
    layout.Review.Buttons[0]->OnClick = Action<UI::ReviewPanel>(review, &UI::ReviewPanel::OnReviewFromStore);
    // T has to be named here: review is a ReviewPanel but the method belongs to InformationPanel,
    // so the compiler would deduce two different types. WireClosing avoids this by taking the base
    // type.
    layout.Review.Buttons[1]->OnClick = Action<UI::InformationPanel>(review, &UI::InformationPanel::OnBackToMenu);
    layout.Review.Buttons[2]->OnClick = Action<UI::InformationPanel>(review, &UI::InformationPanel::CancelButton);
    WireClosing(AddPanel<UI::NoNewLevelPanel>(layout.NoNewLevel), layout.NoNewLevel);
    WireClosing(AddPanel<UI::InternetRequiredPanel>(layout.InternetRequired), layout.InternetRequired);
}

// Up once when the menu has loaded; its component stays on an active object of its own.
void BuildSaveProblem(World& world, const std::string& problem) {
    // An empty text means there is nothing to report, and then neither the panel nor its notice
    // object is created.
    if (problem.empty()) return;
    const MenuPanelLayout layout = MenuLayout::BuildSaveProblem(world, problem);
    auto& panel = AddOn<UI::SaveProblemPanel>(world, "Save Problem Notice");
    panel.PanelRoot = layout.Root;
    panel.ViewHolder = layout.ViewHolder;
    WireClosing(panel, layout);
}

void BuildMenu(World& world, const MenuLayout& layout, const MenuSettings& settings) {
    auto& menu = AddOn<Loader::MenuController>(world, "Menu Controller");
    menu.SoundOn = layout.SoundOn;
    menu.SoundOff = layout.SoundOff;
    menu.VibrationOn = layout.VibrationOn;
    menu.VibrationOff = layout.VibrationOff;
    menu.NoNewLevelPanel = layout.NoNewLevel.Root;
    menu.InternetRequiredPanel = layout.InternetRequired.Root;
    menu.PrivacyPolicyLink = settings.PrivacyPolicyLink;
    layout.Play->OnClick = Action(menu, &Loader::MenuController::OnPlay);
    layout.Play->Object().AddComponent<Loader::PlayButtonLabel>().Label = layout.PlayText;
    menu.Object().AddComponent<UI::QuitOnBack>();
    layout.Sound->OnClick = Action(menu, &Loader::MenuController::OnAudioClick);
    layout.Vibration->OnClick = Action(menu, &Loader::MenuController::OnVibrationClick);
    layout.PrivacyPolicy->OnClick = Action(menu, &Loader::MenuController::OpenPrivacyPolicy);

    // The title's tiles show the chosen palette at once; the board wears it from the next level on.
    auto& palette = layout.ColourBlind->Object().AddComponent<UI::PreferenceSwitch>();
    // The key comes from MenuController, so the switch and any other user of that constant share
    // one stored preference.
    palette.Key = Loader::MenuController::ColourBlindKey;
    palette.DefaultOn = false;
    palette.OnPicture = layout.ColourBlindOn;
    palette.OffPicture = layout.ColourBlindOff;
    // Captures the layout by value, since the one passed in is a local of Build and is gone by the
    // time the switch is pressed. The copy holds Refs to the same tiles, so painting still reaches
    // the ones on screen.
    palette.Apply = [layout](bool isOn) { layout.PaintTitle(isOn); };
    layout.ColourBlind->OnClick = Action(palette, &UI::PreferenceSwitch::Toggle);
}

void BuildLevelsScreen(World& world, const MenuLayout& layout) {
    const LevelsScreenLayout& screen = layout.LevelsScreen;
    auto& panel = screen.Root->AddComponent<UI::LevelsPanel>();
    panel.PanelRoot = screen.Root;
    // Finds the camera that BuildCamera made, so this must run after it.
    panel.Camera = world.FindFirst<Engine::Render::Camera>();
    panel.ListTop = screen.ListTop;
    panel.ListWidth = screen.ListWidth;
    panel.VisibleRows = screen.VisibleRows;
    panel.Rows = screen.Rows;
    panel.Selection = screen.Selection;
    layout.Levels->OnClick = Action(panel, &UI::LevelsPanel::Open);
    screen.Close->OnClick = Action(panel, &UI::LevelsPanel::Close);
}

// The bar fills in step with the loading screen's time, so the player sees how long is left.
void AnimateLoadingBar(World& world, Engine::Render::Sprite& bar, float seconds) {
    Engine::Render::Sprite* target = &bar;
    // Runs from the current fill, zero as built, to 1. The easing is linear, so with 4 seconds the
    // bar is a quarter full after 1. Both lambdas hold a plain pointer, valid only while the bar
    // exists, which is why the bar's Life() goes along with the target.
    world.Tweens()
        .To<float>(Engine::Tween::TweenTarget{target, bar.Life(), true}, [target] { return target->FillAmount(); },
                   [target](const float& amount) { target->SetFillAmount(amount); }, 1.0f, seconds)
        .SetEase(Engine::Tween::Ease::Linear);
}

void BuildStartUp(World& world, const MenuLayout& layout, const MenuSettings& settings) {
    auto& levels = AddOn<Loader::LevelLoader>(world, Loader::LevelLoader::ObjectName);
    levels.PresetLevels = BuiltInLevels::Load();
    Engine::SceneObject& startUp = world.CreateObject(Loader::Bootstrapper::ObjectName);
    auto& bootstrapper = startUp.AddComponent<Loader::Bootstrapper>();
    // Beside the bootstrapper, so the backend's listeners survive with it for the whole run and
    // downloads keep arriving during games. A copy in a later opening goes with the copy's object,
    // never started, since the backend is asked to start only once per run.
    startUp.AddComponent<Src::Framework::BackendSystem::BackendInit>();
    // The timeout and the bar's animation take the same LoadingSeconds, so the bar is full just
    // when the time runs out. Changing only one of them would make the bar misleading.
    bootstrapper.TimeoutDuration = settings.LoadingSeconds;
    bootstrapper.LoadingScreen = layout.LoadingScreen;
    bootstrapper.VotingScreen = layout.Review.Root;
    bootstrapper.LevelLoader = levels;
    AnimateLoadingBar(world, *layout.LoadingBar, settings.LoadingSeconds);

    auto& initializer = AddOn<Src::Framework::Main::SceneInitializer>(world, "Scene Initializer");
    initializer.WarmUps = {bootstrapper};
}

}  // namespace

void MenuScene::Register(World& world, MenuSettings settings) {
    // The settings move into the stored function and stay there, so each opening of the scene
    // builds from the same values and the caller need not keep them.
    world.RegisterScene(Name, [settings = std::move(settings)](World& target) { Build(target, settings); });
}

// The layout must exist before the steps that wire it, and its references are dereferenced there
// without a null check, so each one used has to be filled by MenuLayout::Build.
void MenuScene::Build(World& world, const MenuSettings& settings) {
    BuildCamera(world);
    const MenuLayout layout = MenuLayout::Build(world);
    BuildPanels(layout, settings);
    BuildSaveProblem(world, settings.SaveProblem);
    BuildMenu(world, layout, settings);
    BuildLevelsScreen(world, layout);
    BuildStartUp(world, layout, settings);
    world.CreateObject("Analytics Integration").AddComponent<Src::Framework::Analytics::AnalyticsIntegration>();
}

}  // namespace Scenes
