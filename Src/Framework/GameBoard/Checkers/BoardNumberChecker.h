#pragma once

#include <utility>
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
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnStep.h"
#include "Framework/UI/FeedbackText.h"
#include "Framework/UI/ScorePopups.h"

namespace Src::Framework::GameBoard::Checkers {

// After every batch of slides, removes each tile that now sits next to a matching one, all at once,
// and hands the board back to the column closer. Chained removals pay more: the k-th check of a turn
// is worth (k + 1) squared per tile. What goes and how the columns close up after it are the rules'
// board-wide check and close-up steps; this component only plays them.
class BoardNumberChecker : public Engine::Component, public IChecker {
public:
    static constexpr float DestroyDelay = 0.24f;
    static constexpr float RetreatDelay = 0.35f;
    // One chance in this many that a removing check shows the praise (at most once per turn).
    static constexpr int FeedbackChance = 3;

    // Scene settings.
    Engine::Ref<Checkers::RetreatController> RetreatController;
    Engine::Ref<UI::FeedbackText> FeedbackText;
    // Optional: floats each check's points with its step in the turn's chain.
    Engine::Ref<UI::ScorePopups> ScorePopups;
    Engine::Color MatchedBGColor;
    Engine::Color MatchedFGColor;
    float ColorTransitionDuration = 0.2f;
    Engine::Ref<Engine::SceneObject> ScoreText;
    Engine::Audio::ClipRef MatchSound;
    Engine::Ref<Engine::Audio::AudioSource> AudioSource;

    // Base points per removed tile; set by the board builder.
    int LevelMultiplier = 1;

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
    Engine::Routine Explosion(Engine::Vector3 position, int points);
    Engine::Routine Retreat(Rules::CloseUpStep step);

    bool canShowFeedback = true;
    bool isVibrated = false;
    int counter = 0;
    // Tiles to remove in the order first found, each once, with where they sit.
    std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Rules::Cell>> numbersToBeDestroyed;
    // What the current check removes.
    Rules::BoardCheckStep lastCheck;
};

}  // namespace Src::Framework::GameBoard::Checkers
