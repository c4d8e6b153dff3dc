#pragma once

#include <cstdint>
#include <vector>

#include "CheckerScene.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/GameBoard/Checkers/RetreatController.h"

namespace Src::Framework::GameBoard::Checkers::Testing {

// A tenth of a second of silence under a name the audio log reports.
inline Engine::Audio::ClipRef SilentClip(const char* name) {
    return Engine::Audio::MakeClip(name, std::vector<std::int16_t>(4410, 0));
}

// The checker scene with one of the two checkers that remove tiles, wired the way the game scene wires
// it: the board, the score label up at y = 6, the match sound and a second voice of its own.
template <class Checker>
class RemovingCheckerScene : public CheckerScene {
protected:
    void SetUp() override {
        CheckerScene::SetUp();
        scoreLabel.SetPosition({0.0f, 6.0f, 0.0f});
    }

    Checker& AddChecker(const char* objectName, const char* ownClipName, int levelMultiplier) {
        Engine::SceneObject& object = world.CreateObject(objectName);
        auto& ownSource = object.AddComponent<Engine::Audio::AudioSource>(SilentClip(ownClipName));
        auto& checker = object.AddComponent<Checker>();
        checker.Columns = &columns;
        checker.ColorTransitionDuration = 0.1f;
        checker.ScoreText = scoreLabel;
        checker.MatchSound = SilentClip("match");
        checker.AudioSource = ownSource;
        checker.LevelMultiplier = levelMultiplier;
        return checker;
    }

    // The column closer a checker hands the board to, on this board and sliding at the game's speed.
    RetreatController& AddRetreat() {
        auto& retreat = world.CreateObject("Retreat").template AddComponent<RetreatController>();
        retreat.Columns = &columns;
        retreat.NumberParent = numberParent;
        retreat.RetreatSpeed = 12.0f;
        return retreat;
    }
};

}  // namespace Src::Framework::GameBoard::Checkers::Testing
