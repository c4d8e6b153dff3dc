#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/ParticleSystem.h"

namespace Src::Framework::Main {

// Switches an explosion off in the first frame after its burst has ended, which frees its pool slot.
class AutoDestroyParticles : public Engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Render::ParticleSystem> _particleSystem;
};

}  // namespace Src::Framework::Main
