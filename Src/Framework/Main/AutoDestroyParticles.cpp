#include "Framework/Main/AutoDestroyParticles.h"

#include "Engine/Core/SceneObject.h"

namespace Src::Framework::Main {

void AutoDestroyParticles::Awake() { _particleSystem = Object().GetComponent<Engine::Render::ParticleSystem>(); }

void AutoDestroyParticles::Update() {
    // An explosion without particles has nothing to wait for.
    if (!_particleSystem || !_particleSystem->IsPlaying()) Object().SetActive(false);
}

}  // namespace Src::Framework::Main
