#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/TextLabel.h"

namespace Src::Framework::UI {

// Floats what a clear earned up from where it happened: "+N" with exactly the points the clear adds
// to the score, and below it "Chain xK" from a turn's second step on (the landing is the first). A
// popup only rises and fades under its own tweens; nothing waits for it, so it never holds up the next
// turn. The popups are made once and reused, the longest shown first when all of them are up.
class ScorePopups final : public Engine::Component {
public:
    static constexpr float RiseUnits = 0.8f;
    static constexpr float RiseSeconds = 0.9f;
    // The popup stays whole for this long, then fades over the rest of its rise.
    static constexpr float HoldSeconds = 0.45f;
    // Two popups closer than this would overlap.
    static constexpr float CrowdedWidth = 1.6f;
    static constexpr float CrowdedHeight = 0.95f;
    // The first step that is called a chain.
    static constexpr int FirstChainStep = 2;

    // Each text may have a dark copy just behind it (a child of the text), so it reads over any tile.
    struct Popup {
        Engine::Ref<Engine::SceneObject> Root;
        Engine::Ref<Engine::Render::TextLabel> Amount;
        Engine::Ref<Engine::Render::TextLabel> AmountShadow;
        Engine::Ref<Engine::Render::TextLabel> Chain;
        Engine::Ref<Engine::Render::TextLabel> ChainShadow;
    };

    // Scene settings: the popups, each inactive until used, and how far from the middle of the view a
    // popup may sit, so a clear at the board's edge keeps its text on screen.
    std::vector<Popup> Popups;
    float MaxOffsetX = 3.4f;

    // A clear at `at` (world position) worth `points`, as step `step` of its turn.
    void Show(Engine::Vector3 at, int points, int step);

    static std::string AmountText(int points) { return "+" + std::to_string(points); }
    static std::string ChainText(int step) { return "Chain x" + std::to_string(step); }

private:
    Engine::Vector3 ClearOfOthers(const Popup& chosen, Engine::Vector3 at) const;
    void Animate(const Popup& popup, Engine::Vector3 at);

    std::size_t next = 0;
};

}  // namespace Src::Framework::UI
