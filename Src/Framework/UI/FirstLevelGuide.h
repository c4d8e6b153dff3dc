#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/TweenHandle.h"
#include "Framework/GameBoard/BoardManager.h"

namespace Src::Framework::UI {

// A new player's very first level: an arrow in the column of the first winning shot (from the
// shots stored with the level), bobbing until that first shot is fired. Once a shot has been fired
// under the guide it never shows again: a preference remembers it. A player who has won a level, a
// level played again, or any level but the first never sees it.
class FirstLevelGuide final : public Engine::Component {
public:
    static constexpr const char* ShownKey = "FirstLevelGuideShown";
    static constexpr float BobHeight = 0.2f;
    static constexpr float BobSeconds = 0.45f;

    // Scene settings. The arrow is hidden when created; it is placed under the column at `ArrowY`.
    Engine::Ref<Engine::SceneObject> Arrow;
    float ArrowY = 0.0f;
    Engine::Ref<GameBoard::BoardManager> BoardManager;
    // The first winning column stored with a level (its board and preset numbers), or -1.
    std::function<int(const std::string&, const std::vector<int>&)> StoredFirstShot;

    int ShownColumn() const { return shownColumn; }

    void OnGameStart();
    void OnInputBlock();
    void OnGameEnd(bool isWin);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsNewPlayersFirstLevel() const;
    void Show(int column);
    void Hide();

    int shownColumn = -1;
    bool wasChecked = false;
    Engine::Tween::TweenHandle bob;
};

}  // namespace Src::Framework::UI
