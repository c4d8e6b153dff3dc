/*
 * Sets up the playable board in one pass: Initialize picks a level position, copies that level's
 * data, instantiates a board template, parses tiles into its columns and lends those columns to
 * the components that play on them. The order matters, because parsing needs the built board and
 * the delay it returns times the mask fade, the first number and the ready signal. A level that
 * cannot be read or a board that cannot be built ends the pass early, while an unset component
 * costs only its own step. Independently of this, Update adds frame time to two clocks on
 * BusSystem, which the advertisement events pause and resume.
 */
#include "Framework/GameBoard/BoardManager.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Player/PlayerAlgorithm.h"
#include "Services/Analytics/Analytics.h"

namespace Src::Framework::GameBoard {

using LoaderSystem::LevelFiles;
using Main::BusSystem;
using Services::Analytics::Analytics;

namespace {

template <class T>
void GiveColumns(const Engine::Ref<T>& component, std::vector<Column>* columns) {
    // An unset reference is skipped. The pointer is only borrowed, so the list must outlive its
    // use by the component.
    if (component) component->Columns = columns;
}

template <class T>
void GiveMultiplier(const Engine::Ref<T>& component, int multiplier) {
    if (component) component->LevelMultiplier = multiplier;
}

}  // namespace

void BoardManager::OnEnable() {
    BusSystem::AdStartEvent.Add(this, &BoardManager::OnAdStart);
    BusSystem::AdFinishedEvent.Add(this, &BoardManager::AdFinished);
}

void BoardManager::OnDisable() {
    BusSystem::AdStartEvent.Remove(this, &BoardManager::OnAdStart);
    BusSystem::AdFinishedEvent.Remove(this, &BoardManager::AdFinished);
}

void BoardManager::OnAdStart() { canCountTime = false; }

void BoardManager::AdFinished() { canCountTime = true; }

void BoardManager::Update() {
    // Time under a full-screen advertisement does not count towards the next one.
    if (!canCountTime) return;
    const float frameTime = GetWorld().GetClock().DeltaTime();
    BusSystem::InterstitialShownTime += frameTime;
    BusSystem::RewardedVideoShownTime += frameTime;
}

void BoardManager::Initialize() {
    const int index = ReadLevelIndex();
    // Cleared first, so a failed read leaves an empty level and not the values of an earlier
    // build.
    level = GameBoard::Level{};
    // Stopping here or at the next check means no ready signal, no banner request and no level
    // start event.
    if (!ReadLevel(index)) return;
    GameBoard::BoardSettings* settings = BuildBoard();
    if (settings == nullptr) return;
    if (BoardSettingsController) BoardSettingsController->OverrideSettings(*settings);
    ShowMoves();
    const float delay = ParseTiles(*settings);
    HandOver(*settings);
    SetLevelMultiplier();
    PlayOpening(delay);
    SpawnFirstNumber(*settings, delay);
    // With a delay of 1.2 seconds the ready signal comes after 1.5. The routine waits on its own,
    // so the lines below run without waiting for it.
    StartRoutine(CallGameReady(delay + GameReadyExtraSeconds));
    AdsSystem::AdsWrapper::Instance().LoadBannerAd();
    // This and the analytics event carry the position in the level list, not the level's own
    // LevelNo.
    BusSystem::currentLevelNum = index;
    Analytics::Current().LogEvent(Analytics::EventLevelStart, {{std::string(Analytics::ParameterLevel), index}});
}

int BoardManager::ReadLevelIndex() {
    // A replay choice wins over saved progress, which is then not read at all.
    if (const std::optional<int> replay = LoaderSystem::LevelChoice::ReplayPosition()) return *replay;
    try {
        return LevelFiles::ReadProgress().lastLevelNo;
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        // Unreadable progress falls back to the first position, so the player still gets a board
        // if the list has a level.
        return 0;
    }
}

bool BoardManager::ReadLevel(int index) {
    // Holding the shared pointer keeps the list alive while entry refers into it; level takes its
    // own copies of the fields.
    std::shared_ptr<const LoaderSystem::JsonLevelConfig> list;
    try {
        list = LevelFiles::LevelList();
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        LeaveForMenu("No level list to build a board from");
        return false;
    }
    const std::size_t count = list->levels.size();
    // Published before the range check, so the total is up to date even when the position is
    // rejected.
    BusSystem::totalLevelCount = static_cast<int>(count);
    // With 50 levels, positions 0 to 49 pass and 50 is refused; an empty list refuses every
    // position.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        LeaveForMenu("Level position " + std::to_string(index) + " is outside the level list of " +
                     std::to_string(count) + " levels");
        return false;
    }
    const LoaderSystem::GameData& entry = list->levels[static_cast<std::size_t>(index)];
    level.EncodedLevel = entry.encodedLevel;
    level.LevelNo = entry.levelNo;
    level.BoardNumber = entry.boardNumber;
    level.RemainingMoves = entry.remainingMoves;
    level.PresetNumbers = entry.presetNumbers;
    if (level.RemainingMoves < 0) {
        Engine::Log::Warning(LevelName() + " has " + std::to_string(level.RemainingMoves) + " moves; it starts with 0");
        level.RemainingMoves = 0;
    }
    return true;
}

void BoardManager::LeaveForMenu(const std::string& reason) {
    Engine::World& world = GetWorld();
    if (world.HasScene(MenuSceneName)) {
        Engine::Log::Error(reason + "; back to the menu");
        world.LoadScene(MenuSceneName);
    } else {
        Engine::Log::Error(reason + ", and there is no menu to go back to; the game scene stays without a board");
    }
}

GameBoard::BoardSettings* BoardManager::BuildBoard() {
    // A negative number wraps to a huge value here, but the check below replaces it with 0 before
    // it is used as an index.
    std::size_t boardNumber = static_cast<std::size_t>(level.BoardNumber);
    if (level.BoardNumber < 0 || boardNumber >= Boards.size()) {
        Engine::Log::Warning(LevelName() + " asks for board " + std::to_string(level.BoardNumber) + " of " +
                             std::to_string(Boards.size()) + " board templates; board 0 is used");
        boardNumber = 0;
    }
    // Checked again because the fallback to 0 does not help when the list is empty, and a slot
    // within range may still be unset.
    if (boardNumber >= Boards.size() || !Boards[boardNumber]) {
        Engine::Log::Error("Board builder on '" + Object().Name() + "' has no board template " +
                           std::to_string(boardNumber) + "; nothing is built");
        return nullptr;
    }
    // The copy is placed under this object, so the scale that PlayOpening animates carries the
    // board with it.
    Engine::SceneObject& copy = GetWorld().Instantiate(Boards[boardNumber], Engine::Vector3::Zero(), &Object());
    // Recorded before the settings check, so Board() gives the copy even when the build stops for
    // lack of BoardSettings.
    board = copy;
    auto* settings = copy.GetComponentInChildren<GameBoard::BoardSettings>();
    if (settings == nullptr) {
        Engine::Log::Error("Board template " + std::to_string(boardNumber) + " has no BoardSettings; nothing more is built");
    }
    return settings;
}

void BoardManager::ShowMoves() {
    if (!MoveController) return;
    MoveController->Moves = level.RemainingMoves;
    MoveController->SetText();
}

float BoardManager::ParseTiles(GameBoard::BoardSettings& settings) {
    float delay = 0.0f;
    // Without a parser the delay stays 0 and the build goes on, so the later steps run on the
    // template's own columns.
    if (!NumberParser) {
        Engine::Log::Error("Board builder on '" + Object().Name() + "' has no number parser; the board stays empty");
        return delay;
    }
    NumberParser->Init(settings.Columns, settings.RowCount, LevelName());
    NumberParser->Parse(level.EncodedLevel, delay);
    return delay;
}

// The list lives inside the board's BoardSettings component. Destroying the board or replacing
// that component leaves these pointers dangling, so a new board needs a new hand-over.
void BoardManager::HandOver(GameBoard::BoardSettings& settings) {
    // Every component works on this one list from now on, so a change by one is seen by all.
    std::vector<Column>* columns = &settings.Columns;
    if (Raycaster) Raycaster->RowCount = settings.RowCount;
    if (Trajectory) Trajectory->RowCount = settings.RowCount;
    GiveColumns(Raycaster, columns);
    GiveColumns(Trajectory, columns);
    GiveColumns(GhostNumberChecker, columns);
    GiveColumns(InstantiatedNumberChecker, columns);
    GiveColumns(BoardNumberChecker, columns);
    GiveColumns(RetreatController, columns);
    GiveColumns(GameCheckController, columns);
}

void BoardManager::SetLevelMultiplier() {
    // Also the number shown, so a level numbered 2147483647 shows and scores as that, never as a negative.
    const int multiplier = Rules::Scoring::LevelMultiplier(level.LevelNo);
    GiveMultiplier(InstantiatedNumberChecker, multiplier);
    GiveMultiplier(BoardNumberChecker, multiplier);
    GiveMultiplier(GameCheckController, multiplier);
    if (!LevelManager) return;
    LevelManager->LevelCount = multiplier;
    LevelManager->SetText();
}

void BoardManager::PlayOpening(float delayTime) {
    Engine::SceneObject& self = Object();
    // The object jumps to 0.35 of its size, grows to 1.02 in 0.45 seconds and settles at 1 in
    // 0.35, so the opening takes 0.8 seconds whatever the tile delay is.
    self.SetLocalScale(Engine::Vector3::One() * OpeningStartScale);
    GetWorld()
        .Tweens()
        .Sequence()
        .Append(Engine::Tween::ScaleTo(self, OpeningPeakScale, OpeningGrowSeconds))
        .Append(Engine::Tween::ScaleTo(self, 1.0f, OpeningSettleSeconds));
    if (ProgressBarAlphaMask) {
        Engine::Render::Sprite& mask = *ProgressBarAlphaMask;
        // Only the alpha changes, since the target is the mask's current colour. A tile delay of
        // 1.2 seconds makes the fade last 1.35.
        Engine::Tween::ColorTo(mask, mask.GetColor().WithAlpha(0.0f), delayTime + MaskFadeExtraSeconds);
    }
}

void BoardManager::SpawnFirstNumber(GameBoard::BoardSettings& settings, float delayTime) {
    // The rest of Initialize still runs after this return, so the game is announced ready even
    // without a number to shoot.
    if (!PlayerManager) {
        Engine::Log::Error("Board builder on '" + Object().Name() + "' has no player manager; no number is shown");
        return;
    }
    auto algorithm = std::make_unique<Player::PlayerAlgorithm>(settings.Columns);
    // Set before the move below, after which this local pointer is empty.
    algorithm->PresetNumbers = level.PresetNumbers;
    PlayerManager->PlayerAlgorithm = std::move(algorithm);
    PlayerManager->Columns = &settings.Columns;
    PlayerManager->BoardSettings = settings;
    PlayerManager->YMarginForPlayerNumber = YMarginForPlayerNumber;
    // The first number pops in once the board's tiles have.
    PlayerManager->SpawnPlayerNumber(delayTime);
}

std::string BoardManager::LevelName() const {
    // Uses the same number as the level display, so log messages match what the player sees.
    return "Level " + std::to_string(Rules::Scoring::LevelMultiplier(level.LevelNo));
}

Engine::Routine BoardManager::CallGameReady(float delayTime) {
    co_await Engine::Wait(delayTime);
    BusSystem::CallGameReadyEvent();
}

}  // namespace Src::Framework::GameBoard
