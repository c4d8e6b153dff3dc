#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/Rules/TurnStep.h"

namespace Src::Framework::GameBoard::Checkers {

// Closes the gaps that removed tiles leave: every tile below a gap slides up to the row its place in
// the column calls for, with a squash on the way and a bump on arrival. When the last slide of a batch
// has arrived the board is checked again; when nothing had to move the turn is over. Which tiles move,
// and whether any does, is the rules' close-up step; this component only animates it.
class RetreatController : public Engine::Component {
public:
    // Height of the top row; each index further down the column sits one unit lower.
    static constexpr float TopRowHeight = 4.0f;
    // Moving tiles of one column set off this far apart, top one first.
    static constexpr float SlideStagger = 0.075f;
    static constexpr float SquashScaleX = 0.75f;
    static constexpr float SquashScaleY = 1.175f;
    static constexpr float SquashSeconds = 0.1f;
    static constexpr float UnsquashSeconds = 0.1f;
    // The anchor sits on the top edge of the tile's cell, so squashing it presses the tile upwards.
    static constexpr float AnchorOffsetY = 0.5f;
    static constexpr float BumpScaleY = 0.75f;
    static constexpr float BumpHalfSeconds = 0.1f;
    // The tile goes back under the board before its anchor is switched off.
    static constexpr float ReparentDelay = 0.2f;

    // The board's one list of columns; set by the board builder.
    std::vector<Column>* Columns = nullptr;
    // Scene settings: how fast a tile slides up, in units per second, and the parent of all board tiles.
    float RetreatSpeed = 12.0f;
    Engine::Ref<Engine::SceneObject> NumberParent;

    // Starts closing up the board when no step was worked out for it: the close-up is the rules' own,
    // of the board as the tiles last sat (their rows); the lists need not be closed up yet.
    void CheckBoard();
    // Plays a close-up step the checkers worked out with their removals; the lists already stand
    // as the step leaves them.
    void CheckBoard(const Rules::CloseUpStep& closeUp);

    void OnGameLoad();
    void OnGameStart();
    void OnGameEnd(bool isWin);

    // For tests and tools: whether a batch is under way, and how many of its slides are still moving.
    bool IsUpdating() const { return isUpdating; }

    std::size_t SlidesInProgress() const { return numbersToSlide.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Starts the slides of one column's moves, top one first.
    void StartColumn(int columnIndex, Column& column, const Rules::ColumnMoves& moves);
    Engine::Routine UpdatePosition(float delayTime, Engine::Ref<Engine::SceneObject> numberToSlide,
                                   Engine::Vector3 targetPosition);
    void Arrive(Engine::SceneObject& tile, Engine::Vector3 targetPosition);
    Engine::Routine SetParentAfterDelay(Engine::Ref<Engine::SceneObject> numberToSlide, Engine::Vector3 cell);
    bool IsSliding(const Engine::SceneObject& tile) const;
    void ForgetSlide(const Engine::SceneObject* tile);

    std::vector<Engine::Ref<Engine::SceneObject>> numbersToSlide;
    bool isUpdating = false;
    bool isGameStarted = false;
};

}  // namespace Src::Framework::GameBoard::Checkers
