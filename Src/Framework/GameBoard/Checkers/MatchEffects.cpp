#include "Framework/GameBoard/Checkers/MatchEffects.h"

#include "Engine/Tween/ObjectTweens.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::Checkers {

void MatchEffects::ShowMatched(NumberSystem::NumberTransform& tile, Engine::Color background, Engine::Color foreground,
                               float duration) {
    if (auto* sprite = tile.BackgroundSprite.Get()) Engine::Tween::ColorTo(*sprite, background, duration);
    if (auto* sprite = tile.ForegroundSprite.Get()) Engine::Tween::ColorTo(*sprite, foreground, duration);
    if (auto* label = tile.NumberText.Get()) label->SetColor(Engine::Color::White());
}

void MatchEffects::PlayMatchSound(const Engine::Audio::ClipRef& matchSound,
                                  const Engine::Ref<Engine::Audio::AudioSource>& ownSource) {
    AudioSystem::AudioManager::Instance().PlayClip(matchSound);
    if (Main::BusSystem::IsAudioOn && ownSource) ownSource->Play();
}

void MatchEffects::SendPoints(Engine::Vector3 from, const Engine::Ref<Engine::SceneObject>& scoreText, int points) {
    Engine::SceneObject* object = Pools::PointParticlePool::Instance().GetObject(from);
    auto* particle = object ? object->GetComponent<Pools::PointParticle>() : nullptr;
    if (particle == nullptr) {
        Main::BusSystem::CallAddPointsEvent(points);
        return;
    }
    particle->TargetPosition = scoreText ? scoreText->Position() : from;
    particle->Shoot(points);
}

}  // namespace Src::Framework::GameBoard::Checkers
