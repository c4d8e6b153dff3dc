/*
 * Draws the aiming preview: a beam up the selected column and a ghost of the player's number in
 * the cell where the shot would land. Each pass of UpdateLoop asks the Raycaster for its selected
 * hit area, turns that into a column index, then recolours, places and, if hidden, fades in the
 * preview. Losing the selection hides it and restores the tile colours. The column last previewed
 * is remembered between passes, so the board highlights are not worked out again while the aim
 * stays put.
 */
#include "Framework/InputSystem/Trajectory.h"

#include <cstddef>
#include <string>

#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/InputSystem/LineIndex.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {

using Main::BusSystem;

void Trajectory::OnEnable() {
    BusSystem::GameLoadEvent.Add(this, &Trajectory::OnGameLoad);
    BusSystem::GameStartEvent.Add(this, &Trajectory::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &Trajectory::OnGameEnd);
}

void Trajectory::OnDisable() {
    BusSystem::GameLoadEvent.Remove(this, &Trajectory::OnGameLoad);
    BusSystem::GameStartEvent.Remove(this, &Trajectory::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &Trajectory::OnGameEnd);
}

void Trajectory::OnGameLoad() { isGameStarted = false; }
void Trajectory::OnGameStart() { isGameStarted = true; }
void Trajectory::OnGameEnd(bool) { isGameStarted = false; }

void Trajectory::UpdateLoop() {
    // Hide and PlaceBeamAndGhost use both objects unchecked and rely on this test.
    if (!isGameStarted || !TrajectorySprite || !GhostNumber) return;
    const int index = SelectedColumn();
    if (index < 0) {
        if (TrajectorySprite->Object().ActiveSelf()) Hide();
        return;
    }
    // An index of 0 or more also proves that Columns is set, since SelectedColumn gives -1 without
    // it.
    const int count = static_cast<int>((*Columns)[static_cast<std::size_t>(index)].NumberList.size());
    const float halfRows = static_cast<float>(RowCount) * 0.5f;
    const int playerNumber = CurrentPlayerNumber();

    // Valid colours go on first, so a ghost coming from a full column loses its refused look; a
    // full column overwrites them below.
    SetGhostColors(ValidGhostBGColor, ValidGhostFGColor);
    float ghostY = halfRows;
    float beamY = 0.0f;
    // ghostY is the top edge of the landing cell and beamY the middle of the free stretch. With 8
    // rows and 3 tiles, halfRows is 4, ghostY is 1 and beamY is -1.5; the beam is scaled to 5, the
    // number of free rows.
    if (count >= 1) {
        ghostY = halfRows - static_cast<float>(count);
        beamY = (ghostY - halfRows) * 0.5f;
    }
    if (count >= RowCount) {
        ShowOverFullColumn();
    } else if (index != previousColumnIndex) {
        // The highlights are worked out once per column, when the preview enters it. An empty column
        // is asked too: its landing reaches the top tiles beside it.
        ResetBoardColors();
        if (GhostNumberChecker) GhostNumberChecker->Preview(index, playerNumber);
    }
    PlaceBeamAndGhost(index, beamY, ghostY, count);
    previousColumnIndex = index;
    // Comes after placing, so the preview appears already over its column.
    if (!TrajectorySprite->Object().ActiveSelf()) FadeIn(playerNumber);
}

void Trajectory::ResetBoardColors() {
    if (Columns == nullptr) return;
    for (const GameBoard::Column& column : *Columns) {
        for (const auto& tile : column.NumberList) {
            if (tile) tile->SetOriginalColors();
        }
    }
}

void Trajectory::Hide() {
    // Forgetting the column makes a return to the same one work out its highlights again.
    previousColumnIndex = -1;
    ResetBoardColors();
    TrajectorySprite->Object().SetActive(false);
    GhostNumber->SetActive(false);
}

int Trajectory::SelectedColumn() const {
    const Engine::SceneObject* selected = Raycaster ? Raycaster->SelectedObject() : nullptr;
    if (selected == nullptr || Columns == nullptr) return -1;
    const LineIndex* line = selected->GetComponent<LineIndex>();
    if (line == nullptr || line->ColumnIndex < 0 || line->ColumnIndex >= static_cast<int>(Columns->size())) return -1;
    return line->ColumnIndex;
}

void Trajectory::ShowOverFullColumn() {
    // Cut the fade-in short, so the ghost reads as refused straight away.
    if (auto* sprite = GhostNumberBackgroundSprite.Get()) Engine::Tween::KillTweensOf(*sprite);
    if (auto* sprite = GhostNumberForegroundSprite.Get()) Engine::Tween::KillTweensOf(*sprite);
    SetGhostColors(InvalidGhostBGColor, InvalidGhostFGColor);
    ResetBoardColors();
}

void Trajectory::PlaceBeamAndGhost(int index, float beamY, float ghostY, int count) {
    const float x = GameBoard::BoardGeometry::ColumnX(index, static_cast<int>(Columns->size()));
    Engine::SceneObject& beam = TrajectorySprite->Object();
    beam.SetPosition({x, beamY, 0.0f});
    beam.SetLocalScale({BeamWidth, static_cast<float>(RowCount - count), 1.0f});
    // Half a unit down from the top edge is the cell's centre: 0.5 for a ghostY of 1.
    GhostNumber->SetPosition({x, ghostY - 0.5f, 0.0f});
}

void Trajectory::FadeIn(int playerNumber) {
    Engine::Render::Renderer* parts[] = {TrajectorySprite.Get(), GhostNumberBackgroundSprite.Get(),
                                         GhostNumberForegroundSprite.Get(), GhostNumberText.Get()};
    for (Engine::Render::Renderer* part : parts) {
        if (part == nullptr) continue;
        Engine::Tween::KillTweensOf(*part);
        // Only the alpha is cleared, before the objects are activated, so the fade starts from
        // nothing and keeps the colours just chosen.
        part->SetColor(part->GetColor().WithAlpha(0.0f));
        Engine::Tween::FadeTo(*part, 1.0f, FadeInDuration);
    }
    TrajectorySprite->Object().SetActive(true);
    GhostNumber->SetActive(true);
    auto* ghost = GhostNumber->GetComponent<GameBoard::NumberSystem::NumberTransform>();
    if (ghost != nullptr) ghost->Number = playerNumber;
    if (GhostNumberText) GhostNumberText->SetText(std::to_string(playerNumber));
}

void Trajectory::SetGhostColors(Engine::Color background, Engine::Color foreground) {
    if (GhostNumberBackgroundSprite) GhostNumberBackgroundSprite->SetColor(background);
    if (GhostNumberForegroundSprite) GhostNumberForegroundSprite->SetColor(foreground);
}

int Trajectory::CurrentPlayerNumber() const { return PlayerManager ? PlayerManager->PlayerNumber() : 0; }

}  // namespace Src::Framework::InputSystem
