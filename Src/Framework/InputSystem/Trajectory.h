#pragma once

#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/InputSystem/Raycaster.h"
#include "Framework/Main/UpdatableObject.h"
#include "Framework/Player/PlayerManager.h"

namespace Src::Framework::InputSystem {

// The aim preview: while a column is selected, a beam up its free part, a ghost of the player's number
// in the cell it would land in, and the tiles it would take drawn in the match colours. Over a full
// column the ghost shows in the invalid colours below the board and the beam has no height.
class Trajectory final : public Main::UpdatableObject {
public:
    // How long the beam and the ghost take to fade in when the preview starts.
    static constexpr float FadeInDuration = 0.35f;
    // The beam is a little narrower than its column, so neighbouring columns stay apart.
    static constexpr float BeamWidth = 0.96f;

    // Scene settings.
    Engine::Ref<Player::PlayerManager> PlayerManager;
    Engine::Ref<InputSystem::Raycaster> Raycaster;
    Engine::Ref<GameBoard::Checkers::GhostNumberChecker> GhostNumberChecker;
    // A bar one cell wide and one cell high at scale 1, centred on its object.
    Engine::Ref<Engine::Render::Sprite> TrajectorySprite;
    // The ghost tile; it carries a NumberTransform.
    Engine::Ref<Engine::SceneObject> GhostNumber;
    Engine::Ref<Engine::Render::Sprite> GhostNumberBackgroundSprite;
    Engine::Ref<Engine::Render::Sprite> GhostNumberForegroundSprite;
    Engine::Ref<Engine::Render::TextLabel> GhostNumberText;
    Engine::Color ValidGhostBGColor;
    Engine::Color ValidGhostFGColor;
    Engine::Color InvalidGhostBGColor;
    Engine::Color InvalidGhostFGColor;

    // The board's one list of columns and its row count; set by the board builder.
    std::vector<GameBoard::Column>* Columns = nullptr;
    int RowCount = GameBoard::BoardGeometry::RowCount;

    void UpdateLoop() override;
    // Every tile of the board back to its own colours.
    void ResetBoardColors();

    void OnGameLoad();
    void OnGameStart();
    void OnGameEnd(bool isWin);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
    // The column under the pointer, or -1 when there is none the preview can show.
    int SelectedColumn() const;
    void ShowOverFullColumn();
    void PlaceBeamAndGhost(int index, float beamY, float ghostY, int count);
    void FadeIn(int playerNumber);
    void SetGhostColors(Engine::Color background, Engine::Color foreground);
    int CurrentPlayerNumber() const;

    bool isGameStarted = false;
    int previousColumnIndex = -1;
};

}  // namespace Src::Framework::InputSystem
