#pragma once

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/GameBoard/Column.h"

namespace Src::Framework::GameBoard::Checkers {

// Decides, once a turn has settled, whether the level is won, lost or goes on. A won level first turns
// every move that is left into bonus points, one move at a time.
class GameCheckController : public Engine::Component {
public:
    static constexpr float BonusStepSeconds = 0.15f;
    static constexpr float WaitAfterManyMoves = 1.15f;
    static constexpr float WaitAfterOneMove = 0.85f;
    static constexpr float WaitAfterNoMove = 0.65f;
    static constexpr const char* LoseEventName = "On_Lose_Remaining_Number_Count";
    static constexpr const char* WinEventName = "On_Win_Remaining_Move_Count";
    static constexpr const char* LevelParameterPrefix = "LevelNo_";

    // The board's one list of columns, shared with the other board components.
    std::vector<Column>* Columns = nullptr;
    // Moves left, copied here by the move counter after every decrease.
    int MoveCount = 0;
    // Scene settings: bonus particles fly from the move counter label to the score label, each with a
    // sound.
    Engine::Ref<Engine::SceneObject> MoveCountTransform;
    Engine::Ref<Engine::SceneObject> ScoreText;
    Engine::Audio::ClipRef AudioClip;
    int LevelMultiplier = 1;

    void OnGameCheck();

    // The wait between the last bonus move and the win for a given number of left-over moves.
    static float WaitBeforeWin(int movesLeft);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int CountTiles() const;
    void Lose(int tileCount);
    Engine::Routine CallFinish();
    void ShootBonus();
    void SendLevelEvent(const char* eventName, int value) const;
};

}  // namespace Src::Framework::GameBoard::Checkers
