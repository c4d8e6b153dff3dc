/*
 * Runs the scrolling list of levels the player can start. Open reads the stored data and sets up
 * the list, the progress and the chosen row. After that Update lets the pointer and then the keys
 * move the offset or the choice, and refreshes the rows only if one of them changed. Positions
 * count from 0, and Refresh maps the few row objects onto the positions now in view. Play records
 * whether the level is a replay before it loads the game scene.
 */
#include "Framework/UI/LevelsPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/LoaderSystem/BestScores.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"

namespace Src::Framework::UI {

using Engine::Input::Key;
using LoaderSystem::LevelFiles;

namespace {

// A read that throws is logged and counts as no levels, so the panel still opens, with an empty
// list.
int StoredLevelCount() {
    try {
        return static_cast<int>(LevelFiles::LevelList()->levels.size());
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 0;
    }
}

int StoredProgress() {
    try {
        // A negative stored value becomes 0, because the progress also serves as a row position.
        return std::max(0, LevelFiles::ReadProgress().lastLevelNo);
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return 0;
    }
}

std::vector<int> StoredBestScores() {
    try {
        return LoaderSystem::BestScores::Read();
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return {};
    }
}

}  // namespace

void LevelsPanel::Open() {
    const int levels = StoredLevelCount();
    progress = StoredProgress();
    bestScores = StoredBestScores();
    // Every level won, and the one the progress names when there is one.
    list = ScrollList{std::min(levels, progress + 1), RowHeight, VisibleRows, 0.0f};
    // With 10 levels and progress 4 the list has 5 rows and row 4 is chosen; with progress 10 the
    // choice is held at row 9. The inner max keeps the bounds in order when the list is empty.
    chosen = std::clamp(progress, 0, std::max(0, list.count - 1));
    list.Reveal(chosen);
    isDragging = false;
    if (PanelRoot) PanelRoot->SetActive(true);
    Refresh();
}

void LevelsPanel::Close() {
    isDragging = false;
    if (PanelRoot) PanelRoot->SetActive(false);
}

bool LevelsPanel::IsOpen() const { return PanelRoot && PanelRoot->ActiveInHierarchy(); }

void LevelsPanel::Play(int position) {
    if (position < 0 || position >= list.count || GetWorld().IsSceneLoadPending()) return;
    // With progress 4, position 2 is a replay, while position 4 clears the replay choice so that
    // an earlier one does not carry over.
    if (position < progress) {
        LoaderSystem::LevelChoice::Replay(position);
    } else {
        LoaderSystem::LevelChoice::Clear();
    }
    GetWorld().LoadScene(GameSceneName);
}

std::string LevelsPanel::NameText(int position) { return "Level " + std::to_string(position + 1); }

std::string LevelsPanel::BestText(int position) const {
    const auto index = static_cast<std::size_t>(position);
    // The scores may be fewer than the levels. A missing or zero score falls through to a word:
    // with progress 4, position 3 reads "Won" and position 4 "Next".
    if (index < bestScores.size() && bestScores[index] > 0) return "Best " + std::to_string(bestScores[index]);
    return position >= progress ? "Next" : "Won";
}

void LevelsPanel::Update() {
    if (!IsOpen()) return;
    const float before = list.offset;
    const int chosenBefore = chosen;
    FollowPointer();
    FollowKeys();
    if (list.offset != before || chosen != chosenBefore) Refresh();
}

void LevelsPanel::FollowPointer() {
    const Engine::Input::PointerState& pointer = GetWorld().Pointer();
    if (pointer.wheel != 0.0f) list.ScrollBy(-pointer.wheel * WheelRows * RowHeight);
    if (!Camera) return;
    const Engine::Vector3 point =
        Camera->ScreenToWorld(pointer.Position(), GetWorld().ScreenWidth(), GetWorld().ScreenHeight());
    // World y grows upwards but depth grows downwards from the list's top: with ListTop 4, a point
    // at y 1.5 lies at depth 2.5.
    const float depth = ListTop - point.y;
    const bool overList = std::abs(point.x - ListX) <= ListWidth * 0.5f && list.RowAt(depth) >= 0;
    if (pointer.pressedThisFrame && overList) {
        isDragging = true;
        hasMoved = false;
        // pressY stays put for the tap test, while lastY moves on each frame so that only the new
        // movement is scrolled.
        pressY = lastY = point.y;
    }
    if (!isDragging) return;
    // The list follows the finger: pulled up, it shows the rows further down.
    list.ScrollBy(point.y - lastY);
    lastY = point.y;
    // Stays set until the next press, so a drag that returns to where it began is still no tap.
    if (std::abs(point.y - pressY) > TapSlop) hasMoved = true;
    // Tested after the press, so a press and release within one frame still count as a tap.
    if (!pointer.releasedThisFrame) return;
    isDragging = false;
    if (hasMoved) return;
    const int row = list.RowAt(depth);
    if (row < 0) return;
    chosen = row;
    Play(row);
}

void LevelsPanel::FollowKeys() {
    const Engine::Input::KeyboardState& keys = GetWorld().Keys();
    int step = 0;
    if (keys.WasPressedOrRepeated(Key::Up)) step -= 1;
    if (keys.WasPressedOrRepeated(Key::Down)) step += 1;
    if (keys.WasPressedOrRepeated(Key::PageUp)) step -= VisibleRows;
    if (keys.WasPressedOrRepeated(Key::PageDown)) step += VisibleRows;
    // Opposite keys cancel out. A step of 0 must not reach Choose, whose Reveal could pull a list
    // scrolled by pointer back to the chosen row.
    if (step != 0) Choose(chosen + step);
    if (keys.WasPressed(Key::Enter)) Play(chosen);
}

void LevelsPanel::Choose(int row) {
    if (list.count == 0) return;
    // With 10 rows and 8 visible, Page Down from row 6 asks for 14 and lands on 9.
    chosen = std::clamp(row, 0, list.count - 1);
    list.Reveal(chosen);
}

void LevelsPanel::Refresh() {
    const int first = list.FirstShownRow();
    for (std::size_t slot = 0; slot < Rows.size(); ++slot) {
        const Row& row = Rows[slot];
        if (!row.Object) continue;
        const int position = first + static_cast<int>(slot);
        // Row objects past the end of the list are switched off, as when a short list leaves some
        // unused.
        const bool shown = position < list.count;
        row.Object->SetActive(shown);
        if (!shown) continue;
        row.Object->SetPosition({ListX, ListTop - list.RowMiddleDepth(position), 0.0f});
        if (row.Name) row.Name->SetText(NameText(position));
        if (row.Best) row.Best->SetText(BestText(position));
    }
    if (Selection) {
        // Only while the chosen row is wholly in the window: the covers above and below hide one row.
        const float middle = list.RowMiddleDepth(chosen);
        const float window = static_cast<float>(list.visibleRows) * list.rowHeight;
        // With 8 rows of height 1 the middle must lie from 0.5 to 7.5; at 7.8 the row is partly
        // out and the mark is hidden.
        const bool shown = list.count > 0 && middle >= list.rowHeight * 0.5f && middle <= window - list.rowHeight * 0.5f;
        Selection->SetActive(shown);
        if (shown) Selection->SetPosition({ListX, ListTop - middle, 0.0f});
    }
}

}  // namespace Src::Framework::UI
