/*
 * Assembles the playable level in code: each Build function creates objects in the world, fills in
 * the public fields of their components and leaves references in one shared Parts value for later
 * steps to copy. A copy is taken at the moment of assignment, so a step has to run after the ones
 * that fill what it reads: the HUD before scoring, scoring before the checkers, and the checkers
 * before the board manager is wired. The finished links lead from the raycaster to the shooter and
 * on to the landing checker, while the board manager holds references to the main systems of a
 * turn. Tiles and the board are handed over as GameTemplates functions, which their users can call
 * to make objects.
 */
#include "Scenes/GameScene.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/Analytics/AnalyticsIntegration.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardManager.h"
#include "Framework/GameBoard/BoardSettingsController.h"
#include "Framework/GameBoard/Checkers/BoardNumberChecker.h"
#include "Framework/GameBoard/Checkers/GameCheckController.h"
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"
#include "Framework/GameBoard/Checkers/RetreatController.h"
#include "Framework/GameBoard/LevelCreator.h"
#include "Framework/GameBoard/NumberSystem/NumberParser.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/Pools/AnchorPool.h"
#include "Framework/GameBoard/Pools/ExplosionPool.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"
#include "Framework/InputSystem/HintFinder.h"
#include "Framework/InputSystem/KeyboardAim.h"
#include "Framework/InputSystem/MoveController.h"
#include "Framework/InputSystem/Raycaster.h"
#include "Framework/InputSystem/ShootManager.h"
#include "Framework/InputSystem/Trajectory.h"
#include "Framework/Main/AspectRatioFixer.h"
#include "Framework/Main/LevelManager.h"
#include "Framework/Main/SceneInitializer.h"
#include "Framework/Main/UpdateLoop.h"
#include "Framework/Player/PlayerManager.h"
#include "Framework/UI/FeedbackText.h"
#include "Framework/UI/FirstLevelGuide.h"
#include "Framework/UI/ObjectivePanel.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/GameHud.h"
#include "Scenes/GamePanels.h"
#include "Scenes/GameTemplates.h"
#include "Framework/UI/Palette.h"
#include "Scenes/SortingOrder.h"
#include "Scenes/SoundBank.h"

namespace Scenes {

namespace {

namespace Board = Src::Framework::GameBoard;
namespace Checkers = Src::Framework::GameBoard::Checkers;
namespace Input = Src::Framework::InputSystem;
namespace Main = Src::Framework::Main;
namespace Pools = Src::Framework::GameBoard::Pools;
using Engine::Ref;
using Engine::SceneObject;
using Engine::World;
using Src::Framework::UI::Palette;

constexpr float PlayerNumberMargin = -1.35f;  // below the board's bottom edge
constexpr float CameraHalfHeight = 7.5f;   // 15 units high: the board and a margin around it
constexpr float ProgressBarMargin = 0.4f;

// Everything the wiring step needs to reach.
struct Parts {
    Ref<Engine::Render::Camera> camera;
    // One parent shared by the number parser, the shooter and the retreat controller, so tiles
    // read from a level and tiles shot by the player can be found in the same place and share one
    // coordinate space.
    Ref<SceneObject> numbers;
    GameHud hud;
    Ref<Board::BoardManager> boardManager;
    Ref<Board::NumberSystem::NumberParser> parser;
    Ref<Src::Framework::Player::PlayerManager> player;
    Ref<Input::Raycaster> raycaster;
    Ref<Input::Trajectory> trajectory;
    Ref<Input::ShootManager> shooter;
    Ref<Checkers::GhostNumberChecker> ghostChecker;
    Ref<Checkers::InstantiatedNumberChecker> landingChecker;
    Ref<Checkers::BoardNumberChecker> boardChecker;
    Ref<Checkers::RetreatController> retreat;
    Ref<Checkers::GameCheckController> gameCheck;
    Ref<Input::MoveController> moves;
    // Filled by BuildScoring and read by BuildCheckers, which is why scoring is built first
    // although its name suggests the opposite order.
    Ref<Src::Framework::UI::FeedbackText> praise;
    Ref<Pools::AnchorPool> anchors;
    Ref<Pools::ExplosionPool> explosions;
    Ref<Pools::PointParticlePool> particles;
};

// Gives a component an object of its own and returns the component, not the object. A caller that
// needs the object, for example to put a second component beside the first, reaches it through
// Object().
template <class T>
T& AddOn(World& world, const char* name) {
    return world.CreateObject(name).AddComponent<T>();
}

// Adds the sparkle sound as a separate audio source on the checker's own object. AddChecker stores
// the returned source next to the MatchSound clip, so a checker holds two different sounds.
Engine::Audio::AudioSource& SecondVoice(SceneObject& object) {
    return object.AddComponent<Engine::Audio::AudioSource>(SoundBank::Get().MatchSparkle);
}

void BuildCamera(World& world, Parts& parts) {
    SceneObject& object = world.CreateObject("Main Camera");
    auto& camera = object.AddComponent<Engine::Render::Camera>(CameraHalfHeight);
    camera.SetBackground(Palette::Background);
    object.AddComponent<Main::AspectRatioFixer>();
    parts.camera = camera;
}

// The pools receive the template functions themselves, without calling them, so no anchor,
// explosion or particle is made in this step. Object names come from each pool's own ObjectName
// constant, which keeps the object in step with any lookup that uses the same constant.
void BuildPools(World& world, Parts& parts) {
    auto& anchors = AddOn<Pools::AnchorPool>(world, Pools::AnchorPool::ObjectName);
    anchors.Template = GameTemplates::Anchor;
    auto& explosions = AddOn<Pools::ExplosionPool>(world, Pools::ExplosionPool::ObjectName);
    explosions.Template = GameTemplates::Explosion;
    auto& particles = AddOn<Pools::PointParticlePool>(world, Pools::PointParticlePool::ObjectName);
    particles.Template = GameTemplates::PointParticle;
    parts.anchors = anchors;
    parts.explosions = explosions;
    parts.particles = particles;
}

void BuildBoard(World& world, Parts& parts) {
    SceneObject& root = world.CreateObject("Board Manager");
    // The level creator shares the board manager's object, and no field set in this scene links
    // the two. Keep them together when moving either one.
    root.AddComponent<Board::LevelCreator>();
    parts.boardManager = root.AddComponent<Board::BoardManager>();
    // The tiles hang under the board so that they grow with its opening animation.
    parts.numbers = world.CreateObject("Numbers", &root);
    auto& parser = AddOn<Board::NumberSystem::NumberParser>(world, "Number Parser");
    parser.NumberParent = parts.numbers;
    parser.NumberTemplate = GameTemplates::Tile;
    parts.parser = parser;
}

// Needs parts.numbers from BuildBoard. The shooter and the trajectory leave here without their
// checkers, because those do not exist yet; BuildCheckers adds the missing links.
void BuildAiming(World& world, Parts& parts) {
    parts.player = AddOn<Src::Framework::Player::PlayerManager>(world, "Player Manager");
    parts.player->PlayerNumberTemplate = GameTemplates::PlayerTile;
    parts.shooter = AddOn<Input::ShootManager>(world, "Shoot Manager");
    parts.shooter->NumberTemplate = GameTemplates::Tile;
    parts.shooter->NumberParent = parts.numbers;
    parts.shooter->AnchorTransform = world.CreateObject("Landing Anchor");
    parts.shooter->ShootSound = SoundBank::Get().Shot;
    parts.raycaster = AddOn<Input::Raycaster>(world, "Raycaster");
    // The keyboard aim lives on the raycaster's object and is also handed to it as a reference, so
    // the raycaster need not search for it.
    parts.raycaster->KeyboardAim = parts.raycaster->Object().AddComponent<Input::KeyboardAim>();

    SceneObject& beam = world.CreateObject("Beam");
    // A one by one square: a scale of 6 along one axis would make it 6 units long. Roundness 0
    // keeps the corners square, so stretching it cannot distort them.
    auto& beamSprite = beam.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    beamSprite.SetCornerRoundness(0.0f);
    beamSprite.SetOpacity(0.14f);
    beamSprite.SetSortingOrder(SortingOrder::Beam);
    beam.SetActive(false);

    // Unlike the templates stored in fields, this one is built at once, and a single ghost is kept
    // for the whole scene. It comes from the same function as real tiles, so a change to the
    // tile's shape reaches the ghost too. The code below relies on the template keeping its
    // NumberTransform on the root object.
    SceneObject& ghost = world.Instantiate(GameTemplates::Tile);
    ghost.SetName("Ghost Number");
    auto* ghostTile = ghost.GetComponent<Board::NumberSystem::NumberTransform>();
    ghostTile->DigitLooks.clear();  // the ghost wears the aiming colours, not the digit's
    for (auto* renderer : ghost.GetComponentsInChildren<Engine::Render::Renderer>(true)) {
        // Shifts the whole tile by one offset, so its parts keep their order among themselves. The
        // background moves from TileBack to exactly Ghost, and a face one step above the
        // background stays one step above it.
        renderer->SetSortingOrder(renderer->SortingOrder() + SortingOrder::Ghost - SortingOrder::TileBack);
        renderer->SetOpacity(0.55f);
    }
    // The ghost's shape is faint, its digit is not: the player reads it as clearly as their own number.
    if (auto* ghostLabel = ghostTile->NumberText.Get()) {
        // This has to follow the loop, which has just set the label to 0.55 along with the two
        // sprites. The stored original colour is changed together with the visible one so that the
        // two agree.
        ghostLabel->SetOpacity(1.0f);
        ghostLabel->SetColor(Palette::Text);
        ghostTile->OriginalTextColor = Palette::Text;
    }
    ghost.SetActive(false);

    auto& trajectory = AddOn<Input::Trajectory>(world, "Trajectory");
    trajectory.PlayerManager = parts.player;
    trajectory.Raycaster = parts.raycaster;
    trajectory.TrajectorySprite = beamSprite;
    trajectory.GhostNumber = ghost;
    // The trajectory gets the tile's sprites and label one by one, plus two colour pairs for valid
    // and invalid aims. These references point into the ghost built above, so replacing the ghost
    // means setting all of them again.
    trajectory.GhostNumberBackgroundSprite = ghostTile->BackgroundSprite;
    trajectory.GhostNumberForegroundSprite = ghostTile->ForegroundSprite;
    trajectory.GhostNumberText = ghostTile->NumberText;
    trajectory.ValidGhostBGColor = Palette::GhostValidEdge;
    trajectory.ValidGhostFGColor = Palette::GhostValid;
    trajectory.InvalidGhostBGColor = Palette::GhostInvalidEdge;
    trajectory.InvalidGhostFGColor = Palette::GhostInvalid;
    parts.trajectory = trajectory;
}

// Both checkers that remove tiles share their look, their sounds and the closer that follows them.
template <class Checker>
Checker& AddChecker(World& world, const char* name, const Parts& parts) {
    // Works for any checker type that has these field names, as the compiler checks them for each
    // type used. The retreat controller and the score label must already be in parts: they are
    // copied here, and an empty reference would be copied just as quietly.
    SceneObject& object = world.CreateObject(name);
    auto& checker = object.AddComponent<Checker>();
    checker.RetreatController = parts.retreat;
    checker.MatchedBGColor = Palette::MatchedEdge;
    checker.MatchedFGColor = Palette::Matched;
    checker.ColorTransitionDuration = 0.12f;
    checker.ScoreText = parts.hud.Score->Object();
    checker.MatchSound = SoundBank::Get().Match;
    checker.AudioSource = SecondVoice(object);
    return checker;
}

// Creates the retreat controller first because AddChecker copies it into both tile-removing
// checkers. The ghost checker is set up by hand instead, since it takes only the matched colours
// and no score, sound or retreat links.
void BuildCheckers(World& world, Parts& parts) {
    const SoundBank& sounds = SoundBank::Get();
    parts.retreat = AddOn<Checkers::RetreatController>(world, "Retreat Controller");
    parts.retreat->RetreatSpeed = 12.0f;
    parts.retreat->NumberParent = parts.numbers;

    parts.ghostChecker = AddOn<Checkers::GhostNumberChecker>(world, "Ghost Number Checker");
    parts.ghostChecker->MatchedBGColor = Palette::MatchedEdge;
    parts.ghostChecker->MatchedFGColor = Palette::Matched;

    // One popup component serves both the landing and the board checker, so they draw on the same
    // set of HUD labels.
    auto& popups = AddOn<Src::Framework::UI::ScorePopups>(world, "Score Popups");
    popups.Popups = parts.hud.ScorePopups;

    parts.landingChecker = AddChecker<Checkers::InstantiatedNumberChecker>(world, "Instantiated Number Checker", parts);
    parts.landingChecker->ScorePopups = popups;
    parts.boardChecker = AddChecker<Checkers::BoardNumberChecker>(world, "Board Number Checker", parts);
    parts.boardChecker->FeedbackText = parts.praise;
    parts.boardChecker->ScorePopups = popups;

    parts.gameCheck = AddOn<Checkers::GameCheckController>(world, "Game Check Controller");
    parts.gameCheck->MoveCountTransform = parts.hud.Moves->Object();
    parts.gameCheck->ScoreText = parts.hud.Score->Object();
    parts.gameCheck->AudioClip = sounds.BonusTick;
    // Closes the links that BuildAiming had to leave open. From here a shot can pass from the
    // raycaster to the shooter and then to the landing checker, and the trajectory can ask the
    // ghost checker about the aimed cell.
    parts.shooter->PlayerManager = parts.player;
    parts.shooter->InstantiatedNumberChecker = parts.landingChecker;
    parts.raycaster->ShootManager = parts.shooter;
    parts.trajectory->GhostNumberChecker = parts.ghostChecker;
}

// Reads only the HUD from parts, and must leave the move controller and the praise text there for
// the steps that follow. The score and level managers are not stored in parts; later code finds
// them in the world by type.
void BuildScoring(World& world, Parts& parts) {
    auto& score = AddOn<Src::Framework::GameBoard::ScoreSystem::ScoreManager>(world, "Score Manager");
    score.ScoreCountText = parts.hud.Score;
    score.ScoreCountTransform = parts.hud.Score->Object();

    auto& moves = AddOn<Input::MoveController>(world, "Move Controller");
    moves.MovesCount = parts.hud.Moves;
    moves.AlarmSprite = parts.hud.Alarm;
    // The pulse swells to 1.3 times the normal size and then returns to 1. The last step has to
    // end at One, or the label would be left at another size after a pulse.
    moves.PulseSteps = {{Engine::Vector3::One() * 1.3f, 0.08f}, {Engine::Vector3::One(), 0.12f}};
    parts.moves = moves;

    SceneObject& praiseObject = world.CreateObject("Feedback Text");
    auto& praise = praiseObject.AddComponent<Src::Framework::UI::FeedbackText>();
    praise.Texts = {"Great!", "Awesome!", "Brilliant!", "Superb!", "Fantastic!"};
    praise.Label = parts.hud.Praise;
    praise.Sound = praiseObject.AddComponent<Engine::Audio::AudioSource>(SoundBank::Get().Praise);
    parts.praise = praise;

    auto& level = AddOn<Main::LevelManager>(world, "Level Manager");
    level.LevelNumberText = parts.hud.Level;

    auto& objective = AddOn<Src::Framework::UI::ObjectivePanel>(world, "Objective Panel Controller");
    objective.ObjectivePanelRoot = parts.hud.ObjectivePanel;
    // The HUD's objective panel must have children with exactly these two names, each carrying an
    // Animator, because both lookups are used straight away. Renaming a child in the HUD means
    // changing it here too.
    objective.ObjectiveAnimator = parts.hud.ObjectivePanel->FindChild("Objective")->GetComponent<Engine::Render::Animator>();
    objective.GoalsAnimator = parts.hud.ObjectivePanel->FindChild("Goals")->GetComponent<Engine::Render::Animator>();
}

// The hint's light: a band of the accent colour down the whole column, behind its tiles.
Ref<Input::HintFinder> BuildHint(World& world, const Parts& parts) {
    // The finder needs the player and the move controller, so both must have been built. It is
    // returned rather than stored in parts because only the pause panel's setup uses it
    // afterwards.
    auto& finder = AddOn<Input::HintFinder>(world, "Hint Finder");
    finder.PlayerManager = parts.player;
    finder.MoveController = parts.moves;
    SceneObject& glow = world.CreateObject("Hint Glow");
    auto& sprite = glow.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f,
                                                               Palette::Accent);
    sprite.SetCornerRoundness(0.0f);
    // Shares the aiming beam's drawing order, which is what puts the light behind the tiles. It
    // starts inactive, so nothing shows until a hint is asked for.
    sprite.SetSortingOrder(SortingOrder::Beam);
    glow.SetActive(false);
    finder.Glow = sprite;
    return finder;
}

// A new player's first level: an arrow in the bottom cell of the column to shoot, pointing up it. That
// cell is empty in a column a shot can go into, and the strip under the board is the player number's.
void BuildGuide(World& world, const Parts& parts) {
    auto& guide = AddOn<Src::Framework::UI::FirstLevelGuide>(world, "First Level Guide");
    SceneObject& arrow = world.CreateObject("Guide Arrow");
    // The arrow is a text character, an upward triangle, so it needs no sprite of its own.
    auto& label = arrow.AddComponent<Engine::Render::TextLabel>("\u25B2", 0.7f, Palette::Accent);
    label.SetSortingOrder(SortingOrder::Praise);
    arrow.SetActive(false);
    guide.Arrow = arrow;
    // Rows are counted from 0 at the top, so the bottom one is RowCount - 1; with 9 rows that
    // would be row 8. Only the height is fixed here, as the column depends on the level.
    guide.ArrowY = Board::BoardGeometry::RowY(Board::BoardGeometry::RowCount - 1);
    guide.BoardManager = parts.boardManager;
    // Passes the function and not its result, so no column is worked out while the scene is being
    // built.
    guide.StoredFirstShot = &BuiltInLevels::FirstWinningColumn;
}

// Runs after the other systems exist, since it copies their references into the manager. A system
// added to the turn later needs its field set here as well as its own build step.
void WireBoardManager(World& world, Parts& parts) {
    Board::BoardManager& manager = *parts.boardManager;
    // A list with a single board template; the manager is given the function and no board exists
    // yet.
    manager.Boards = {GameTemplates::Board};
    auto& settings = AddOn<Board::BoardSettingsController>(world, "Board Settings Controller");
    settings.Cam = parts.camera;
    settings.ProgressBar = parts.hud.ProgressBar;
    settings.YMarginForProgressPanel = ProgressBarMargin;
    manager.BoardSettingsController = settings;
    manager.NumberParser = parts.parser;
    manager.PlayerManager = parts.player;
    manager.Raycaster = parts.raycaster;
    manager.Trajectory = parts.trajectory;
    manager.GhostNumberChecker = parts.ghostChecker;
    manager.InstantiatedNumberChecker = parts.landingChecker;
    manager.BoardNumberChecker = parts.boardChecker;
    manager.RetreatController = parts.retreat;
    manager.GameCheckController = parts.gameCheck;
    manager.MoveController = parts.moves;
    // Found by type because parts does not hold it. BuildScoring must have created it by now, and
    // a second level manager in the world would make the result depend on which one is found
    // first.
    manager.LevelManager = world.FindFirst<Main::LevelManager>();
    manager.ProgressBarAlphaMask = parts.hud.ProgressMask;
    manager.YMarginForPlayerNumber = PlayerNumberMargin;
    // The move controller was built before the game check controller, so this link can only be
    // made now.
    parts.moves->GameCheck = parts.gameCheck;
}

// Registers the raycaster before the trajectory, which holds a reference to it. The initializer
// gets the pools and the board manager in separate lists, so warming up and initializing stay
// distinct jobs. All of them must already be in parts.
void BuildStartUp(World& world, Parts& parts) {
    auto& loop = AddOn<Main::UpdateLoop>(world, Main::UpdateLoop::ObjectName);
    loop.Add(*parts.raycaster);
    loop.Add(*parts.trajectory);
    auto& initializer = AddOn<Main::SceneInitializer>(world, "Scene Initializer");
    initializer.WarmUps = {parts.anchors, parts.explosions, parts.particles};
    initializer.Initializables = {parts.boardManager};
}

}  // namespace

// Only records the Build function under the scene's name; no object is created until the world
// calls it.
void GameScene::Register(World& world) { world.RegisterScene(Name, &GameScene::Build); }

void GameScene::Build(World& world) {
    // Every reference starts empty and is filled by the steps below. Reordering them still
    // compiles, but a step moved too early would copy empty references into its components. The
    // value is dropped at the end of Build, leaving the components with their own references.
    Parts parts;
    BuildCamera(world, parts);
    parts.hud = GameHud::Build(world);
    BuildPools(world, parts);
    BuildBoard(world, parts);
    BuildAiming(world, parts);
    BuildScoring(world, parts);
    BuildCheckers(world, parts);
    WireBoardManager(world, parts);
    BuildStartUp(world, parts);
    AddOn<Src::Framework::Analytics::AnalyticsIntegration>(world, "Analytics Integration");
    const Ref<Input::HintFinder> hints = BuildHint(world, parts);
    BuildGuide(world, parts);
    // Comes last because the pause panel needs the hint finder, which BuildHint returns. The
    // returned struct is not kept: the panels belong to the world, and nothing here needs to reach
    // them again.
    GamePanels::Build(world, world.FindFirst<Src::Framework::GameBoard::ScoreSystem::ScoreManager>(), parts.moves,
                      parts.hud.Pause, hints);
}

}  // namespace Scenes
