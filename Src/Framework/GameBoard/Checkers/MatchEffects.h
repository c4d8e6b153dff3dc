#pragma once

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/UI/ScorePopups.h"

namespace Src::Framework::GameBoard::Checkers {

// What both number checkers do to a tile they remove, and to the player's ears and the score.
class MatchEffects {
public:
    MatchEffects() = delete;

    // The removed tile fades to the matched colours while its label turns white at once.
    static void ShowMatched(NumberSystem::NumberTransform& tile, Engine::Color background, Engine::Color foreground,
                            float duration);

    // The match sound goes through the audio service; the checker's own source joins in while sound is on.
    static void PlayMatchSound(const Engine::Audio::ClipRef& matchSound,
                               const Engine::Ref<Engine::Audio::AudioSource>& ownSource);

    // Sends a point particle from `from` to the score label. When every particle is busy the points are
    // credited straight away, so a big chain never costs the player anything.
    static void SendPoints(Engine::Vector3 from, const Engine::Ref<Engine::SceneObject>& scoreText, int points);

    // A removed tile's explosion, once its removal delay is over: the check's one medium pulse (when
    // `isVibrated` says it has not come yet), the effect, and the tile's point particle.
    static void Explode(Engine::Vector3 position, const Engine::Ref<Engine::SceneObject>& scoreText, int points,
                        bool& isVibrated);

    // Floats a clear's points from the middle of the tiles it removed.
    static void ShowPoints(const Engine::Ref<UI::ScorePopups>& popups, const std::vector<Engine::Vector3>& removed,
                           int points, int step);
};

}  // namespace Src::Framework::GameBoard::Checkers
