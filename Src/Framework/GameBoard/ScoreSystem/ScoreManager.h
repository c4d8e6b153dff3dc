#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/TweenHandle.h"

namespace Src::Framework::GameBoard::ScoreSystem {

// Adds up the level's points as the point particles reach the score label, and pulses the label on
// every arrival.
class ScoreManager : public Engine::Component {
public:
    static constexpr float PulseScale = 1.25f;
    static constexpr float PulseHalfSeconds = 0.1f;

    // Scene settings: the label that shows the score and the object that pulses.
    Engine::Ref<Engine::Render::TextLabel> ScoreCountText;
    Engine::Ref<Engine::SceneObject> ScoreCountTransform;

    // The points of this level; a new game scene starts from 0.
    int Score() const { return score; }
    void SetScore(int value) { score = value; }

    void OnAddPoints(int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RestartPulse();

    int score = 0;
    Engine::Tween::TweenHandle sequence;
};

}  // namespace Src::Framework::GameBoard::ScoreSystem
