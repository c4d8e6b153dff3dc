#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Sprite.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/BoardSettingsController.h"
#include "Framework/GameBoard/Checkers/BoardNumberChecker.h"
#include "Framework/GameBoard/Checkers/GameCheckController.h"
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"
#include "Framework/GameBoard/Checkers/RetreatController.h"
#include "Framework/GameBoard/Level.h"
#include "Framework/GameBoard/NumberSystem/NumberParser.h"
#include "Framework/InputSystem/MoveController.h"
#include "Framework/InputSystem/Raycaster.h"
#include "Framework/InputSystem/Trajectory.h"
#include "Framework/Main/InitializationBehaviour.h"
#include "Framework/Main/LevelManager.h"
#include "Framework/Player/PlayerManager.h"

namespace Src::Framework::GameBoard {

// Builds the board of the level the player is to play next when the game scene opens, hands it to every
// component that works on it, and announces the game ready once the tiles have popped in. While the
// game scene is up it also keeps the advertisement pacing clocks running, except under an advertisement.
class BoardManager final : public Main::InitializationBehaviour {
public:
    static constexpr float OpeningStartScale = 0.35f;
    // A small overshoot: the framed board fills the width of the 9:14 view, so a bigger one would
    // reach past the window's sides and under the top bar.
    static constexpr float OpeningPeakScale = 1.02f;
    static constexpr float OpeningGrowSeconds = 0.45f;
    static constexpr float OpeningSettleSeconds = 0.35f;
    // The progress mask is gone a little after the last tile has started to grow.
    static constexpr float MaskFadeExtraSeconds = 0.15f;
    // The game is ready a moment after the last tile has started to grow.
    static constexpr float GameReadyExtraSeconds = 0.3f;
    // Where the player goes when the stored levels cannot give the level to play.
    static constexpr const char* MenuSceneName = "MenuScene";

    // Scene settings: the board templates, indexed by a level's board number, and the components that
    // work on the board.
    std::vector<Engine::Template> Boards;
    Engine::Ref<GameBoard::BoardSettingsController> BoardSettingsController;
    Engine::Ref<NumberSystem::NumberParser> NumberParser;
    Engine::Ref<Player::PlayerManager> PlayerManager;
    Engine::Ref<InputSystem::Raycaster> Raycaster;
    Engine::Ref<InputSystem::Trajectory> Trajectory;
    Engine::Ref<Checkers::GhostNumberChecker> GhostNumberChecker;
    Engine::Ref<Checkers::InstantiatedNumberChecker> InstantiatedNumberChecker;
    Engine::Ref<Checkers::BoardNumberChecker> BoardNumberChecker;
    Engine::Ref<Checkers::RetreatController> RetreatController;
    Engine::Ref<Checkers::GameCheckController> GameCheckController;
    Engine::Ref<InputSystem::MoveController> MoveController;
    Engine::Ref<Main::LevelManager> LevelManager;
    // Covers the progress bar and fades out while the tiles pop in.
    Engine::Ref<Engine::Render::Sprite> ProgressBarAlphaMask;
    // How far above the board's low point the player's number waits.
    float YMarginForPlayerNumber = 0.0f;

    // Builds the board; called once by the scene start-up.
    void Initialize() override;

    void OnAdStart();
    void AdFinished();

    // The board made from its template, or nullptr before the build (or when nothing could be built).
    Engine::SceneObject* Board() const { return board.Get(); }
    // The level as it was read for the build.
    const GameBoard::Level& CurrentLevel() const { return level; }
    bool CanCountTime() const { return canCountTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static int ReadLevelIndex();
    // False when the level list cannot give the level at `index`.
    bool ReadLevel(int index);
    void LeaveForMenu(const std::string& reason);
    GameBoard::BoardSettings* BuildBoard();
    void ShowMoves();
    float ParseTiles(GameBoard::BoardSettings& settings);
    void HandOver(GameBoard::BoardSettings& settings);
    void SetLevelMultiplier();
    void PlayOpening(float delayTime);
    void SpawnFirstNumber(GameBoard::BoardSettings& settings, float delayTime);
    std::string LevelName() const;
    Engine::Routine CallGameReady(float delayTime);

    GameBoard::Level level;
    Engine::Ref<Engine::SceneObject> board;
    bool canCountTime = true;
};

}  // namespace Src::Framework::GameBoard
