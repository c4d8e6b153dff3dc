#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Framework/GameBoard/Checkers/IChecker.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

namespace Src::Framework::GameBoard::Checkers {

// Shows the aim preview's verdict: the tiles a landing would take are drawn in the match colours.
// It uses the same neighbourhood and rule as the real landing but only recolours; nothing is removed.
class GhostNumberChecker final : public Engine::Component, public IChecker {
public:
    // Scene settings: how a tile that would go is drawn.
    Engine::Color MatchedBGColor;
    Engine::Color MatchedFGColor;

    void Check(int xCoord, int yCoord, int number) override;
    // Highlights what `number` shot into `column` would take, empty and full columns included.
    void Preview(int column, int number);

private:
    void Highlight(NumberSystem::NumberTransform& tile) const;
};

}  // namespace Src::Framework::GameBoard::Checkers
