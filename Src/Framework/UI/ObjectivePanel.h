#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Animator.h"

namespace Src::Framework::UI {

// The level's intro: once the board is ready it shows the objective and the goals, and play starts only
// when both animations have run through. The component sits outside the panel's root, since it hides
// that root and must keep listening.
class ObjectivePanel final : public Engine::Component {
public:
    // Scene settings. The animators lie below the root and start their intro clips when it shows.
    Engine::Ref<Engine::SceneObject> ObjectivePanelRoot;
    Engine::Ref<Engine::Render::Animator> ObjectiveAnimator;
    Engine::Ref<Engine::Render::Animator> GoalsAnimator;

    void OnGameReady();

    bool IsGameReady() const { return isGameReady; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static bool HasPlayedThrough(const Engine::Ref<Engine::Render::Animator>& animator);

    bool isGameReady = false;
};

}  // namespace Src::Framework::UI
