/*
 * Stateless effects for removed tiles: the fade, the sound, the explosion and the points. An
 * explosion passes its points on to a particle, or to the score event when no particle can be had.
 * The one thing remembered between calls, whether the pulse was given, belongs to the caller and
 * comes in by reference.
 */
#include "Framework/GameBoard/Checkers/MatchEffects.h"

#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/GameBoard/Pools/ExplosionPool.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/VibrationManager.h"

namespace Src::Framework::GameBoard::Checkers {

// Each part of the tile is optional and skipped when absent.
void MatchEffects::ShowMatched(NumberSystem::NumberTransform& tile, Engine::Color background, Engine::Color foreground,
                               float duration) {
    if (auto* sprite = tile.BackgroundSprite.Get()) Engine::Tween::ColorTo(*sprite, background, duration);
    if (auto* sprite = tile.ForegroundSprite.Get()) Engine::Tween::ColorTo(*sprite, foreground, duration);
    if (auto* label = tile.NumberText.Get()) label->SetColor(Engine::Color::White());
}

void MatchEffects::PlayMatchSound(const Engine::Audio::ClipRef& matchSound,
                                  const Engine::Ref<Engine::Audio::AudioSource>& ownSource) {
    AudioSystem::AudioManager::Instance().PlayClip(matchSound);
    // The own source is played directly, so the sound setting has to be tested here.
    if (Main::BusSystem::IsAudioOn && ownSource) ownSource->Play();
}

void MatchEffects::SendPoints(Engine::Vector3 from, const Engine::Ref<Engine::SceneObject>& scoreText, int points) {
    Engine::SceneObject* object = Pools::PointParticlePool::Instance().GetObject(from);
    auto* particle = object ? object->GetComponent<Pools::PointParticle>() : nullptr;
    if (particle == nullptr) {
        Main::BusSystem::CallAddPointsEvent(points);
        return;
    }
    // Without a score label the particle aims at its own starting point and still carries the
    // points.
    particle->TargetPosition = scoreText ? scoreText->Position() : from;
    particle->Shoot(points);
}

// Three tiles exploding in one check give three effects and three lots of points, but a single
// pulse.
void MatchEffects::Explode(Engine::Vector3 position, const Engine::Ref<Engine::SceneObject>& scoreText, int points,
                           bool& isVibrated) {
    // One medium pulse per check, from whichever explosion comes first.
    if (!isVibrated) {
        isVibrated = true;
        Main::VibrationManager::Instance().VibrateMedium();
    }
    // The result is not used, so the points are sent whether or not the pool had an effect to
    // give.
    Pools::ExplosionPool::Instance().GetObject(position);
    SendPoints(position, scoreText, points);
}

void MatchEffects::ShowPoints(const Engine::Ref<UI::ScorePopups>& popups, const std::vector<Engine::Vector3>& removed,
                              int points, int step) {
    UI::ScorePopups* target = popups.Get();
    // An empty list has no middle, and the share below would divide by zero.
    if (target == nullptr || removed.empty()) return;
    Engine::Vector3 middle = Engine::Vector3::Zero();
    for (const Engine::Vector3& position : removed) middle += position;
    // Tiles at x 1, 2 and 3 on height 4 each weigh a third, which puts the figure at (2, 4) with z
    // set to 0.
    const float share = 1.0f / static_cast<float>(removed.size());
    target->Show({middle.x * share, middle.y * share, 0.0f}, points, step);
}

}  // namespace Src::Framework::GameBoard::Checkers
