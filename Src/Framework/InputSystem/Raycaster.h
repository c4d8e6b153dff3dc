#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/InputSystem/KeyboardAim.h"
#include "Framework/InputSystem/ShootManager.h"
#include "Framework/Main/UpdatableObject.h"

namespace Src::Framework::InputSystem {

// Turns the pointer into a shot. While the pointer is held it follows the column hit area under it;
// letting go over a column that still has room fires the player's number there, uses up a move and
// blocks input until the next number is ready. Letting go anywhere else (outside the board and the
// strip below it, or over the player's number) cancels the aim. The keys aim too, through KeyboardAim,
// whenever the pointer is up; both select the same hit areas, so the preview looks the same.
class Raycaster final : public Main::UpdatableObject {
public:
    // Scene setting.
    Engine::Ref<InputSystem::ShootManager> ShootManager;
    // Optional: without it the keys do not aim.
    Engine::Ref<InputSystem::KeyboardAim> KeyboardAim;

    // The board's one list of columns and its row count; set by the board builder.
    std::vector<GameBoard::Column>* Columns = nullptr;
    int RowCount = GameBoard::BoardGeometry::RowCount;

    // The column hit area under the held pointer; nullptr while the pointer is up or off the board.
    Engine::SceneObject* SelectedObject() const { return selectedObject.Get(); }

    void UpdateLoop() override;

    void OnGameLoad();
    void OnGameStart();
    void OnGameEnd(bool isWin);
    void OnInputBlock();
    void OnInputUnblock();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UsePointer();
    void UseKeys();
    void FollowPointer();
    Engine::SceneObject* HitAreaUnderPointer();
    Engine::SceneObject* HitAreaOf(int column) const;
    void Fire();
    Engine::Render::Camera* Cam();

    Engine::Ref<Engine::SceneObject> selectedObject;
    Engine::Ref<Engine::Render::Camera> cam;
    bool isGameStarted = false;
    bool isInputBlocked = false;
};

}  // namespace Src::Framework::InputSystem
