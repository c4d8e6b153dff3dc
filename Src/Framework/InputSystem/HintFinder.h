#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/BackgroundJob.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/Rules/HintSearch.h"
#include "Framework/InputSystem/MoveController.h"
#include "Framework/Player/PlayerManager.h"

namespace Src::Framework::InputSystem {

// The hint: while a number waits to be shot, it hands the board, the numbers to come and the moves left
// to the solver, away from the main thread, and lights the column of a winning shot until the next shot.
// A hint never touches the score, the moves or the board. Each one asked for is counted in analytics.
class HintFinder final : public Engine::Component {
public:
    static constexpr const char* EventHintUsed = "hint_used";
    static constexpr float GlowWidth = 0.92f;
    static constexpr float GlowOpacity = 0.45f;
    static constexpr float GlowFadeSeconds = 0.25f;

    // Scene settings.
    Engine::Ref<Player::PlayerManager> PlayerManager;
    Engine::Ref<InputSystem::MoveController> MoveController;
    // The light over the hinted column; hidden when created.
    Engine::Ref<Engine::Render::Sprite> Glow;
    std::uint64_t PositionBudget = GameBoard::Rules::HintSearch::DefaultBudget;

    using Answer = std::function<void(const GameBoard::Rules::Hint&)>;
    // Starts a search of the position now and calls `answered` on the main thread when it is done; a
    // hint with a column also lights that column. False, and nothing is started, when no number is
    // waiting to be shot or a search is already running.
    bool Ask(Answer answered);
    bool CanAsk() const;
    bool IsSearching() const { return isSearching; }
    // The lit column, or -1.
    int LitColumn() const { return litColumn; }

    void OnGameStart();
    void OnGameEnd(bool isWin);
    void OnInputBlock();
    void OnInputUnblock();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameBoard::Rules::HintPosition ReadPosition() const;
    void Deliver(const GameBoard::Rules::Hint& hint, const Answer& answered);
    void Light(int column);
    void Unlight();

    bool isWaitingForShot = false;
    bool isSearching = false;
    int litColumn = -1;
    // Asked for before the shot that ends it, so an answer after that shot is not lit.
    int turn = 0;
    Engine::BackgroundJob job;
};

}  // namespace Src::Framework::InputSystem
