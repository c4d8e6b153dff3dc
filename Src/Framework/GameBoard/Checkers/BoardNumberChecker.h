#pragma once

#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/GameBoard/Checkers/RemovingChecker.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnStep.h"
#include "Framework/UI/FeedbackText.h"

namespace Src::Framework::GameBoard::Checkers {

// After every batch of slides, removes each tile that now sits next to a matching one, all at once,
// and hands the board back to the column closer. Chained removals pay more: the k-th check of a turn
// is worth (k + 1) squared per tile. What goes and how the columns close up after it are the rules'
// board-wide check and close-up steps; this component only plays them.
// The scene settings, and the look and timing of a removal, are RemovingChecker's.
class BoardNumberChecker : public RemovingChecker {
public:
    // One chance in this many that a removing check shows the praise (at most once per turn).
    static constexpr int FeedbackChance = 3;

    // Scene setting.
    Engine::Ref<UI::FeedbackText> FeedbackText;

    // The whole board is scanned; the landing's arguments play no part.
    void Check(int xCoord, int yCoord, int number) override;

    void OnBoardCheck();
    void OnInputUnblock();

    // Board-wide checks since the input was last unblocked, and whether the praise may still show.
    int Counter() const { return counter; }
    bool CanShowFeedback() const { return canShowFeedback; }
    // Points each tile of the current check is worth.
    int PointsPerTile() const { return Rules::Scoring::BoardCheckPointsPerTile(counter, LevelMultiplier); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect();
    void CelebrateMatch();
    void ShowPoints() const;
    void RemoveTile(Rules::Cell cell);

    bool canShowFeedback = true;
    int counter = 0;
    // Tiles to remove in the order first found, each once, with where they sit.
    std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Rules::Cell>> numbersToBeDestroyed;
    // What the current check removes.
    Rules::BoardCheckStep lastCheck;
};

}  // namespace Src::Framework::GameBoard::Checkers
