#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/Player/PlayerAlgorithm.h"

namespace Src::Framework::Player {

// Shows the number the player is about to shoot, centred below the board. At most one is on screen:
// the next one comes only after the shot has removed the last.
class PlayerManager final : public Engine::Component {
public:
    // The first number of a level pops in slowly, after the board's tiles.
    static constexpr float FirstPopDuration = 0.15f;
    // Every later number pops in twice as fast, so the next turn is not held up.
    static constexpr float NextPopDuration = 0.075f;
    static constexpr float NextStartScale = 0.5f;
    static constexpr float PeakScale = 1.45f;
    // The size of a number waiting to be shot.
    static constexpr float RestScale = 1.25f;

    // Scene setting: the shown number's template; its root carries a PlayerNumberTransform.
    Engine::Template PlayerNumberTemplate;

    // Set by the board builder before the first number is asked for.
    std::unique_ptr<Player::PlayerAlgorithm> PlayerAlgorithm;
    Engine::Ref<GameBoard::BoardSettings> BoardSettings;
    // Not read here; kept so every board component holds the same one list.
    std::vector<GameBoard::Column>* Columns = nullptr;
    // How far above the board's low point the number waits.
    float YMarginForPlayerNumber = 0.0f;

    // The number most recently shown. It keeps its value after the shot, until the next one is made.
    int PlayerNumber() const { return playerNumberValue; }
    void SetPlayerNumber(int value) { playerNumberValue = value; }

    // The tile on screen now, if any.
    Engine::SceneObject* ShownNumber() const { return playerNumber.Get(); }

    // The first number of a level: stays invisible for `delayTime` seconds, then pops in.
    void SpawnPlayerNumber(float delayTime);
    // Every later number; answers CreatePlayerNumberEvent and unblocks input once it has popped in.
    void SpawnPlayerNumber();
    // Called by the shot when it fires; does nothing when no number is shown.
    void DestroyPlayerNumber();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SceneObject* CreatePlayerNumber();

    int playerNumberValue = 0;
    Engine::Ref<Engine::SceneObject> playerNumber;
};

}  // namespace Src::Framework::Player
