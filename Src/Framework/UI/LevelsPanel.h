#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/ScrollList.h"

namespace Src::Framework::UI {

// The menu's Levels screen: every level the player has reached, each with its best score, in a list
// that scrolls by finger or mouse drag, the mouse wheel and the keys (Up, Down, Page Up, Page Down; Enter
// plays the chosen row). A tap on a row plays that level: a level won before is played again without
// moving the stored progress, and the level the progress names is played as Play would. The rows on
// screen are a fixed few, filled in afresh as the list moves, so ten thousand levels cost no more.
class LevelsPanel final : public Engine::Component {
public:
    static constexpr const char* GameSceneName = "GameScene";
    static constexpr float RowHeight = 1.0f;
    // Mouse wheel: rows per step.
    static constexpr float WheelRows = 3.0f;
    // A press that moves further than this is a drag, not a tap.
    static constexpr float TapSlop = 0.25f;

    // One row on screen and its parts.
    struct Row {
        Engine::Ref<Engine::SceneObject> Object;
        Engine::Ref<Engine::Render::TextLabel> Name;
        Engine::Ref<Engine::Render::TextLabel> Best;
    };

    // Scene settings. The window of the list: its top edge and its middle across, in world units.
    Engine::Ref<Engine::SceneObject> PanelRoot;
    Engine::Ref<Engine::Render::Camera> Camera;
    float ListTop = 0.0f;
    float ListX = 0.0f;
    float ListWidth = 6.0f;
    int VisibleRows = 8;
    // At least VisibleRows + 1 of them, so a row moving out and one moving in both show.
    std::vector<Row> Rows;
    // Marks the chosen row, for the keys.
    Engine::Ref<Engine::SceneObject> Selection;

    // Reads the level list, the progress and the best scores, and shows the list with the level the
    // progress names chosen and in view.
    void Open();
    void Close();
    void Play(int position);

    bool IsOpen() const;
    int LevelCount() const { return list.count; }
    int Chosen() const { return chosen; }
    const ScrollList& List() const { return list; }

    // "Level 12", and the best score or what stands in for one.
    static std::string NameText(int position);
    std::string BestText(int position) const;

protected:
    void Update() override;

private:
    void FollowPointer();
    void FollowKeys();
    void Choose(int row);
    void Refresh();

    ScrollList list;
    std::vector<int> bestScores;
    int progress = 0;
    int chosen = 0;
    bool isDragging = false;
    bool hasMoved = false;
    float pressY = 0.0f;
    float lastY = 0.0f;
};

}  // namespace Src::Framework::UI
