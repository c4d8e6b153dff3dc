/*
 * Builds a small playable scene for the aiming and shooting tests out of the real raycaster,
 * preview and shot, with only the landing check replaced by a recorder. A test drives the headless
 * platform with presses, moves and keys, then runs frames so the components can react. The column
 * list is the shared state: the raycaster, the preview and both checkers point at it, and the
 * tests read and fill it directly. The raised bus events are collected in call order, so a test
 * can compare whole sequences. Setup builds the shot before the preview, because the preview is
 * wired to objects the shot part creates.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"
#include "Framework/InputSystem/KeyboardAim.h"
#include "Framework/InputSystem/LineIndex.h"
#include "Framework/InputSystem/Raycaster.h"
#include "Framework/InputSystem/ShootManager.h"
#include "Framework/InputSystem/Trajectory.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Time.h"
#include "Framework/Main/UpdateLoop.h"
#include "Framework/Player/PlayerManager.h"

namespace Src::Framework::InputSystem::Testing {

using GameBoard::BoardGeometry;
using GameBoard::NumberSystem::NumberTransform;

// One frame at 60 frames per second. Multiplied by the scene's speed it gives the rise per frame
// that a test expects, 12 / 60 = 0.2 units.
inline constexpr float FrameSeconds = 1.0f / 60.0f;
inline constexpr int Rows = BoardGeometry::RowCount;

// The six ghost colours all differ, so a colour read back from the ghost tells which state was
// applied to it.
inline constexpr Engine::Color ValidBackground = Engine::Color::FromBytes(40, 200, 90);
inline constexpr Engine::Color ValidForeground = Engine::Color::FromBytes(90, 230, 140);
inline constexpr Engine::Color InvalidBackground = Engine::Color::FromBytes(200, 40, 40);
inline constexpr Engine::Color InvalidForeground = Engine::Color::FromBytes(230, 90, 90);
inline constexpr Engine::Color MatchedBackground = Engine::Color::FromBytes(250, 200, 20);
inline constexpr Engine::Color MatchedForeground = Engine::Color::FromBytes(255, 230, 120);
inline constexpr Engine::Color BeamColor = Engine::Color::FromBytes(255, 255, 255, 128);

// What the landing handed to the checker, and how the board looked at that moment.
struct CheckCall {
    int XCoord = 0;
    // Row of the last tile that was in the column before the shot: 2 for a column that held three
    // tiles, -1 for an empty one.
    int YCoord = 0;
    int Number = 0;
    // Not owned. Stays null when the column is empty or its last entry refers to nothing, and then
    // the position below keeps its default value and means nothing.
    const Engine::SceneObject* LastTileOfColumn = nullptr;
    // A copy taken during the call, so it still shows the landing height after the tile has moved
    // on.
    Engine::Vector3 LastTilePosition;
    std::uint64_t Frame = 0;
};

// Stands in for the landing resolution, so a test sees exactly what the shot passed on.
class RecordingChecker final : public GameBoard::Checkers::InstantiatedNumberChecker {
public:
    std::vector<CheckCall> Calls;

    // Only records and resolves nothing, so the board keeps the tile that was shot. Columns must
    // be set first, and xCoord must be a valid index, since neither is checked here.
    void Check(int xCoord, int yCoord, int number) override {
        CheckCall call{xCoord, yCoord, number, nullptr, {}, GetWorld().GetClock().FrameCount()};
        const auto& list = (*Columns)[static_cast<std::size_t>(xCoord)].NumberList;
        if (!list.empty() && list.back()) {
            call.LastTileOfColumn = &list.back()->Object();
            call.LastTilePosition = list.back()->Object().Position();
        }
        Calls.push_back(call);
    }
};

// The game scene cut down to aiming and shooting: a camera of the game's size over nine column hit
// areas, the raycaster and the preview in the update loop, the shot, a player number and ears on the bus.
// Its parts are public so that tables of cases can set the scene up from outside.
class AimingScene : public ::testing::Test {
public:
    static constexpr int PlayerValue = 7;
    // Units per second. At 60 frames per second a tile in flight climbs 0.2 units per frame.
    static constexpr float Speed = 12.0f;

    // The bus and the frame time are static and outlive a test, so they are reset before anything
    // subscribes. The load and start events come last, once the components exist and have had a
    // frame.
    void SetUp() override {
        Main::BusSystem::ResetForTests();
        Main::Time::DeltaTime = 0.0f;
        world.CreateObject("Main Camera").AddComponent<Engine::Render::Camera>(7.0f);
        Main::UpdateLoop& loop = Main::UpdateLoop::Instance();
        for (int column = 0; column < BoardGeometry::ColumnCount; ++column) BuildHitArea(column);
        BuildShooting();
        BuildPreview();
        loop.Add(*raycaster);
        loop.Add(*trajectory);
        // Both handlers append to the same list, which keeps the order of the two events relative
        // to each other.
        Main::BusSystem::DecreaseMoveEvent.Add(this, &AimingScene::OnDecreaseMove);
        Main::BusSystem::InputBlockEvent.Add(this, &AimingScene::OnInputBlock);
        platform.RunFrames(1);
        // Load comes before start and must not follow it: a load event raised later takes the
        // scene back to the state before the level, where releases do not shoot.
        Main::BusSystem::CallGameLoadEvent();
        Main::BusSystem::CallGameStartEvent();
    }

    // The bus holds handlers bound to this fixture, so it is reset before the fixture is
    // destroyed.
    void TearDown() override {
        Main::BusSystem::ResetForTests();
        Main::Time::DeltaTime = 0.0f;
    }

    void OnDecreaseMove() { events.push_back("DecreaseMove"); }
    void OnInputBlock() { events.push_back("InputBlock"); }

    // The game's screen: 60 pixels per unit, the origin in the middle.
    static float ScreenX(float worldX) { return 270.0f + 60.0f * worldX; }
    // Screen y grows downwards while world y grows upwards, hence the minus: world y 6 maps to 60
    // and world y -6 maps to 780.
    static float ScreenY(float worldY) { return 420.0f - 60.0f * worldY; }
    static float ColumnScreenX(int column) { return ScreenX(BoardGeometry::ColumnX(column)); }

    // Aims at world y 0, the vertical middle of the hit areas. Neither this nor the move runs a
    // frame, so the raycaster notices nothing until the caller does.
    void PressOver(int column) { platform.Press(ColumnScreenX(column), ScreenY(0.0f)); }
    void MoveOver(int column) { platform.MoveTo(ColumnScreenX(column), ScreenY(0.0f)); }
    // A press and a release one frame apart over one column.
    void Tap(int column) {
        // The frame between press and release matters: it lets the raycaster see a held pointer
        // and select the column before the pointer is let go.
        PressOver(column);
        platform.RunFrames(1);
        platform.Release();
        platform.RunFrames(1);
    }

    // One key per frame.
    void Keys(std::initializer_list<Engine::Input::Key> keys) {
        for (Engine::Input::Key key : keys) {
            platform.TapKey(key);
            platform.RunFrames(1);
        }
    }

    // Appends a tile at the bottom end of a column, bypassing the shot. Only the number field is
    // written, the label is left alone, and nothing stops a column from growing past the row
    // count.
    NumberTransform& AddTile(int column, int number) {
        auto& list = columns[static_cast<std::size_t>(column)].NumberList;
        Engine::SceneObject& object = GameBoard::NumberSystem::Testing::BuildTile(world);
        object.SetParent(numberParent);
        // Must come before the tile is appended, because the current length is the row of the new
        // tile: with two tiles present it goes to row 2.
        object.SetPosition(BoardGeometry::CellCenter(column, static_cast<int>(list.size())));
        auto& tile = *object.GetComponent<NumberTransform>();
        tile.Number = number;
        list.emplace_back(tile);
        return tile;
    }
    // Adds to whatever the column already holds; it does not clear it first.
    void Fill(int column, const std::vector<int>& numbers) {
        for (int number : numbers) AddTile(column, number);
    }
    // The index is unchecked, so the column must hold more than that many tiles and the entry must
    // still refer to a living one.
    NumberTransform& Tile(int column, int index) {
        return *columns[static_cast<std::size_t>(column)].NumberList[static_cast<std::size_t>(index)];
    }
    std::size_t Length(int column) const { return columns[static_cast<std::size_t>(column)].NumberList.size(); }

    // Reads the selection the raycaster made in the last frame, with -1 for none. The selected
    // object must carry a LineIndex, as it is dereferenced without a check.
    int SelectedColumn() const {
        const Engine::SceneObject* selected = raycaster->SelectedObject();
        return selected != nullptr ? selected->GetComponent<LineIndex>()->ColumnIndex : -1;
    }

    // Declared before the platform, which is constructed with it. Members are destroyed in reverse
    // order, so the world also outlives the platform.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    // Components keep the address of this vector, so a tile added by a test is seen by them at
    // once and a shot tile is seen by the test.
    std::vector<GameBoard::Column> columns = std::vector<GameBoard::Column>(BoardGeometry::ColumnCount);
    std::vector<std::string> events;

    // These pointers own nothing. They point into objects created in the world during setup and
    // are null until then.
    Engine::SceneObject* numberParent = nullptr;
    Engine::SceneObject* anchor = nullptr;
    Player::PlayerManager* playerManager = nullptr;
    RecordingChecker* checker = nullptr;
    ShootManager* shootManager = nullptr;
    Raycaster* raycaster = nullptr;
    GameBoard::Checkers::GhostNumberChecker* ghostChecker = nullptr;
    Trajectory* trajectory = nullptr;
    Engine::Render::Sprite* beam = nullptr;
    Engine::SceneObject* ghost = nullptr;
    NumberTransform* ghostTile = nullptr;
    Engine::Audio::ClipRef shootSound = Engine::Audio::MakeClip("Shoot", std::vector<std::int16_t>(441, 1000));

private:
    // A box one unit wide and as tall as the board, centred on y 0. Nine rows reach from -4.5 to
    // 4.5, so a press at y 6 or -6 misses it.
    void BuildHitArea(int column) {
        Engine::SceneObject& area = world.CreateObject("Column " + std::to_string(column));
        area.SetPosition({BoardGeometry::ColumnX(column), 0.0f, 0.0f});
        area.AddComponent<Engine::Physics::BoxCollider>(1.0f, static_cast<float>(Rows));
        area.AddComponent<LineIndex>(column);
    }

    // Created in order of dependence: the player manager and the checker first, then the shot that
    // uses them, then the raycaster that triggers the shot.
    void BuildShooting() {
        numberParent = &world.CreateObject("Numbers");
        anchor = &world.CreateObject("LandingAnchor");
        playerManager = &world.CreateObject("PlayerManager").AddComponent<Player::PlayerManager>();
        playerManager->SetPlayerNumber(PlayerValue);
        // The shot holds this as the base checker type, so its call to Check reaches the recording
        // override.
        checker = &world.CreateObject("InstantiatedNumberChecker").AddComponent<RecordingChecker>();
        checker->Columns = &columns;
        shootManager = &world.CreateObject("ShootManager").AddComponent<ShootManager>();
        shootManager->PlayerManager = playerManager;
        shootManager->InstantiatedNumberChecker = checker;
        shootManager->MoveSpeed = Speed;
        // Called to build a fresh tile in the world it is given, so the scene needs no template
        // object standing on the board.
        shootManager->NumberTemplate = [](Engine::World& w) -> Engine::SceneObject& {
            return GameBoard::NumberSystem::Testing::BuildTile(w);
        };
        shootManager->NumberParent = numberParent;
        shootManager->AnchorTransform = anchor;
        shootManager->ShootSound = shootSound;
        raycaster = &world.CreateObject("Raycaster").AddComponent<Raycaster>();
        // The keyboard aim sits on the raycaster's own object and is handed to it explicitly.
        raycaster->KeyboardAim = raycaster->Object().AddComponent<KeyboardAim>();
        raycaster->ShootManager = shootManager;
        raycaster->Columns = &columns;
        raycaster->RowCount = Rows;
    }

    // Needs the player manager and the raycaster, so it has to run after BuildShooting.
    void BuildPreview() {
        ghostChecker =
            &world.CreateObject("GhostNumberChecker").AddComponent<GameBoard::Checkers::GhostNumberChecker>();
        ghostChecker->Columns = &columns;
        ghostChecker->MatchedBGColor = MatchedBackground;
        ghostChecker->MatchedFGColor = MatchedForeground;
        Engine::SceneObject& beamObject = world.CreateObject("Trajectory");
        beam = &beamObject.AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::RoundedRectangle, 1.0f,
                                                                1.0f, BeamColor);
        // The beam and the ghost both start hidden, so a test that finds one active knows the
        // preview switched it on.
        beamObject.SetActive(false);
        ghost = &GameBoard::NumberSystem::Testing::BuildTile(world);
        ghost->SetName("GhostNumber");
        ghost->SetActive(false);
        ghostTile = ghost->GetComponent<NumberTransform>();
        trajectory = &world.CreateObject("TrajectoryController").AddComponent<Trajectory>();
        trajectory->PlayerManager = playerManager;
        trajectory->Raycaster = raycaster;
        trajectory->GhostNumberChecker = ghostChecker;
        trajectory->TrajectorySprite = beam;
        trajectory->GhostNumber = ghost;
        // The sprites and the label belong to the ghost tile itself, so what the preview changes
        // can be read back through ghostTile.
        trajectory->GhostNumberBackgroundSprite = ghostTile->BackgroundSprite;
        trajectory->GhostNumberForegroundSprite = ghostTile->ForegroundSprite;
        trajectory->GhostNumberText = ghostTile->NumberText;
        trajectory->ValidGhostBGColor = ValidBackground;
        trajectory->ValidGhostFGColor = ValidForeground;
        trajectory->InvalidGhostBGColor = InvalidBackground;
        trajectory->InvalidGhostFGColor = InvalidForeground;
        trajectory->Columns = &columns;
        trajectory->RowCount = Rows;
    }
};

}  // namespace Src::Framework::InputSystem::Testing
