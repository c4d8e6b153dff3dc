#pragma once

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/Player/PlayerManager.h"

namespace Src::Framework::InputSystem {

// Carries out a shot: the player's number becomes a board tile below the chosen column, joins the
// column at once, flies up to its cell, squashes as it lands and hands the landing to the checker.
class ShootManager final : public Engine::Component {
public:
    // Every shot starts from the height of the bottom row, whatever column it goes to.
    static constexpr float StartHeight = -4.0f;
    static constexpr float StretchDuration = 0.1f;
    static constexpr float StretchX = 0.75f;
    static constexpr float StretchY = 1.175f;
    static constexpr float SquashDuration = 0.1f;
    static constexpr float SquashY = 0.75f;
    static constexpr float ParentDelay = 0.2f;

    // Scene settings.
    Engine::Ref<Player::PlayerManager> PlayerManager;
    Engine::Ref<GameBoard::Checkers::InstantiatedNumberChecker> InstantiatedNumberChecker;
    // World units per second.
    float MoveSpeed = 30.0f;
    Engine::Template NumberTemplate;
    // Where landed tiles live once the landing squash is over.
    Engine::Ref<Engine::SceneObject> NumberParent;
    // The marker a landing tile hangs from while it squashes against the top of its cell.
    Engine::Ref<Engine::SceneObject> AnchorTransform;
    Engine::Audio::ClipRef ShootSound;

    // Fires into a column that is not full; `targetPos` is the centre of the cell below its last tile.
    void Shoot(Engine::Vector3 targetPos, int columnIndex, std::vector<GameBoard::Column>& columns);

    // The tile of the latest shot, and whether it is still on its way up.
    Engine::SceneObject* InstantiatedNumber() const { return instantiatedNumber.Get(); }
    bool IsShootedNumberMoving() const { return isShootedNumberMoving; }

    void OnGameLoad();
    void OnGameStart();
    void OnGameEnd(bool isWin);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Land(Engine::SceneObject& tile);
    void Squash(Engine::SceneObject& tile);
    Engine::Routine SetParentAfterDelay();

    Engine::Ref<Engine::SceneObject> instantiatedNumber;
    bool isGameStarted = false;
    Engine::Vector3 targetPosition;
    bool isShootedNumberMoving = false;
    int xCoord = 0;
    int yCoord = 0;
};

}  // namespace Src::Framework::InputSystem
