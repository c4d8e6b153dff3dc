#pragma once

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Checkers/IChecker.h"
#include "Framework/GameBoard/Checkers/RetreatController.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/TurnStep.h"
#include "Framework/UI/ScorePopups.h"

namespace Src::Framework::GameBoard::Checkers {

// Resolves a shot the moment it lands: the neighbours that match the landed number go, and the landed
// number with them. A match hands the board to the column closer; no match ends the turn. What goes,
// and how the columns close up after it, are the rules' landing and close-up steps; this component
// only plays them.
class InstantiatedNumberChecker : public Engine::Component, public IChecker {
public:
    // The removed tiles stay visible this long, then explode.
    static constexpr float DestroyDelay = 0.24f;
    static constexpr float RetreatDelay = 0.35f;
    static constexpr float NoMatchDelay = 0.21f;

    // Scene settings.
    Engine::Ref<Checkers::RetreatController> RetreatController;
    Engine::Color MatchedBGColor;
    Engine::Color MatchedFGColor;
    float ColorTransitionDuration = 0.2f;
    // The score label: point particles fly to it.
    Engine::Ref<Engine::SceneObject> ScoreText;
    Engine::Audio::ClipRef MatchSound;
    // A second source on this component's object, with a clip of its own.
    Engine::Ref<Engine::Audio::AudioSource> AudioSource;
    // Optional: floats the landing's points.
    Engine::Ref<UI::ScorePopups> ScorePopups;

    // Points per removed tile; set by the board builder.
    int LevelMultiplier = 1;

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
    void MarkMatched(NumberSystem::NumberTransform& tile) const;
    void StartRemoval(Engine::SceneObject& tile);
    Engine::Routine Explosion(Engine::Vector3 position, int points);
    Engine::Routine Retreat(Rules::CloseUpStep step);
    Engine::Routine BoardCheckComplete();

    int matchCount = 0;
    bool isVibrated = false;
    std::vector<Engine::Ref<Engine::SceneObject>> numbersToBeDestroyed;
    Rules::LandingStep landing;
    Rules::CloseUpStep closeUp;
};

}  // namespace Src::Framework::GameBoard::Checkers
