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
#include "Framework/GameBoard/Rules/TurnStep.h"
#include "Framework/UI/ScorePopups.h"

namespace Src::Framework::GameBoard::Checkers {

// What the landing checker and the board-wide checker have in common: the look and sound of a tile
// they remove, its explosion and point particle once it has stayed visible a moment, and the hand-over
// of the closed-up columns to the column closer.
class RemovingChecker : public Engine::Component, public IChecker {
public:
    // The removed tiles stay visible this long, then explode.
    static constexpr float DestroyDelay = 0.24f;
    // The column closer takes over this long after the removals.
    static constexpr float RetreatDelay = 0.35f;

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
    // Optional: floats each clear's points.
    Engine::Ref<UI::ScorePopups> ScorePopups;

    // Points per removed tile, before the board-wide check's chain raises them; set by the board builder.
    int LevelMultiplier = 1;

protected:
    RemovingChecker() = default;

    // The tile fades to the matched colours while its label turns white at once.
    void MarkMatched(NumberSystem::NumberTransform& tile) const;
    void PlayMatchSound() const;
    // Floats a clear's points, `step` being its place in the turn's chain (the landing is step 1).
    void FloatPoints(const std::vector<Engine::Vector3>& removed, int points, int step) const;
    // The tile explodes with its points after DestroyDelay, and goes with the explosion.
    void StartRemoval(Engine::SceneObject& tile, int points);
    Engine::Routine Retreat(Rules::CloseUpStep step);

    // Whether the current check has already given its one medium pulse.
    bool isVibrated = false;

private:
    Engine::Routine Explosion(Engine::Vector3 position, int points);
};

}  // namespace Src::Framework::GameBoard::Checkers
