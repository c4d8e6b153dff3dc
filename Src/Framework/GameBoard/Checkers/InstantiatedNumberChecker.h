#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/GameBoard/Checkers/RemovingChecker.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/TurnStep.h"

namespace Src::Framework::GameBoard::Checkers {

// Resolves a shot the moment it lands: the neighbours that match the landed number go, and the landed
// number with them. A match hands the board to the column closer; no match ends the turn. What goes,
// and how the columns close up after it, are the rules' landing and close-up steps; this component
// only plays them.
// The scene settings, and the look and timing of a removal, are RemovingChecker's.
class InstantiatedNumberChecker : public RemovingChecker {
public:
    // A landing that takes nothing hands the turn on this long after it.
    static constexpr float NoMatchDelay = 0.21f;

    // Called once per shot, after the shot tile has been appended to its column.
    void Check(int xCoord, int yCoord, int number) override;

    // How many neighbours the last check removed (the landed number not counted).
    int MatchCount() const { return matchCount; }

    // The steps the last check played: its landing, and the close-up it handed to the closer.
    const Rules::LandingStep& LastLanding() const { return landing; }
    const Rules::CloseUpStep& LastCloseUp() const { return closeUp; }

private:
    void TakeNeighbour(Rules::Cell cell);
    void ShowPoints() const;
    void TakeLandedTile();
    Engine::Routine BoardCheckComplete();

    int matchCount = 0;
    std::vector<Engine::Ref<Engine::SceneObject>> numbersToBeDestroyed;
    Rules::LandingStep landing;
    Rules::CloseUpStep closeUp;
};

}  // namespace Src::Framework::GameBoard::Checkers
