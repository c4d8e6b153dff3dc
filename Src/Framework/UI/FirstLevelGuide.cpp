/*
 * Points an arrow at a column for a new player, driven by three bus events. The first game start
 * decides whether the arrow appears, and the next input block or game end takes it down. The
 * handlers share shownColumn, where -1 means that no arrow is up.
 */
#include "Framework/UI/FirstLevelGuide.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Tween/LoopType.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::UI {

using Main::BusSystem;
using Main::Preferences;

void FirstLevelGuide::OnEnable() {
    BusSystem::GameStartEvent.Add(this, &FirstLevelGuide::OnGameStart);
    BusSystem::InputBlockEvent.Add(this, &FirstLevelGuide::OnInputBlock);
    BusSystem::GameEndEvent.Add(this, &FirstLevelGuide::OnGameEnd);
}

void FirstLevelGuide::OnDisable() {
    BusSystem::GameStartEvent.Remove(this, &FirstLevelGuide::OnGameStart);
    BusSystem::InputBlockEvent.Remove(this, &FirstLevelGuide::OnInputBlock);
    BusSystem::GameEndEvent.Remove(this, &FirstLevelGuide::OnGameEnd);
}

// Only the level's first start counts: a revive starts play again, long after the first shot.
void FirstLevelGuide::OnGameStart() {
    if (wasChecked) return;
    // Set before the conditions are tested, so a start that fails them uses up the one chance too.
    wasChecked = true;
    if (!IsNewPlayersFirstLevel() || !BoardManager || !StoredFirstShot) return;
    const GameBoard::Level& level = BoardManager->CurrentLevel();
    const int column = StoredFirstShot(level.EncodedLevel, level.PresetNumbers);
    if (column >= 0) Show(column);
}

void FirstLevelGuide::OnInputBlock() {
    // A block with no arrow up must not store the preference, or the guide would count as seen
    // without having been shown.
    if (shownColumn < 0) return;
    Preferences::SetInt(ShownKey, 1);
    Hide();
}

// Hides the arrow without storing the preference, so only an input block marks the guide as seen.
void FirstLevelGuide::OnGameEnd(bool) { Hide(); }

// The progress is read last, only once the preference and the level choice allow the guide. A read
// that throws counts as not a new player, so the guide stays away.
bool FirstLevelGuide::IsNewPlayersFirstLevel() const {
    if (Preferences::GetInt(ShownKey, 0) != 0) return false;
    if (LoaderSystem::LevelChoice::ReplayPosition() || BusSystem::currentLevelNum != 0) return false;
    try {
        return LoaderSystem::LevelFiles::ReadProgress().lastLevelNo == 0;
    } catch (const std::exception& failure) {
        Engine::Log::Error(failure.what());
        return false;
    }
}

void FirstLevelGuide::Show(int column) {
    Engine::SceneObject* arrow = Arrow.Get();
    if (arrow == nullptr) return;
    // Set only once the arrow is known to exist; without one, a later input block stores nothing.
    shownColumn = column;
    const Engine::Vector3 rest{GameBoard::BoardGeometry::ColumnX(column), ArrowY, 0.0f};
    arrow->SetPosition(rest);
    arrow->SetActive(true);
    bob.Kill();
    // With ArrowY at -3 the arrow swings between -3 and -2.8, taking 0.45 seconds each way, until
    // Hide kills the tween.
    bob = Engine::Tween::MoveTo(*arrow, rest + Engine::Vector3{0.0f, BobHeight, 0.0f}, BobSeconds)
              .SetLoops(-1, Engine::Tween::LoopType::Yoyo);
}

void FirstLevelGuide::Hide() {
    shownColumn = -1;
    bob.Kill();
    if (Arrow) Arrow->SetActive(false);
}

}  // namespace Src::Framework::UI
