#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Engine::Render {

namespace {

// Sparks are looks, not play: they draw from a generator of their own so that an explosion never
// changes the numbers the player is handed.
float SparkRandom(std::minstd_rand& sparks, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(sparks);
}

std::minstd_rand& Sparks() {
    static std::minstd_rand sparks(12345u);
    return sparks;
}

}  // namespace

void ParticleSystem::Play() {
    particles.clear();
    const Vector3 origin = Object().Position();
    for (int index = 0; index < settings.count; ++index) {
        const float angle = SparkRandom(Sparks(), 0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = SparkRandom(Sparks(), settings.minSpeed, std::max(settings.minSpeed, settings.maxSpeed));
        Particle particle;
        particle.position = origin;
        particle.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        particle.size = settings.size;
        particle.color = settings.color;
        particles.push_back(particle);
    }
    playing = !particles.empty() && settings.lifetime > 0.0f;
    if (!playing) particles.clear();
    NoteVisibleChange();
}

void ParticleSystem::Stop() {
    if (!particles.empty()) NoteVisibleChange();
    particles.clear();
    playing = false;
}

void ParticleSystem::OnEnable() {
    if (settings.playOnEnable) Play();
}

// A burst cut short by its object switching off does not resume when it comes back.
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (playing) Advance(GetWorld().GetClock().DeltaTime());
}

void ParticleSystem::Advance(float deltaSeconds) {
    for (Particle& particle : particles) {
        particle.age += deltaSeconds;
        particle.position = particle.position + particle.velocity * deltaSeconds;
        const float left = std::clamp(1.0f - particle.age / settings.lifetime, 0.0f, 1.0f);
        particle.color = settings.color.WithAlpha(settings.color.a * left);
    }
    // Every dot of a burst is born together, so they all run out in the same frame.
    std::erase_if(particles, [&](const Particle& particle) { return particle.age >= settings.lifetime - 1e-6f; });
    playing = !particles.empty();
    NoteVisibleChange();
}

}  // namespace Engine::Render
