#pragma once

#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Renderer.h"

namespace Engine::Render {

// A short burst of dots flying out from the object, worked out on the CPU. It starts by itself each
// time its object becomes active and stops playing once its last dot has faded out.
class ParticleSystem : public Renderer {
public:
    struct Settings {
        int count = 12;
        float lifetime = 0.5f;  // seconds each dot lives
        float minSpeed = 1.0f;  // world units per second
        float maxSpeed = 3.0f;
        float size = 0.15f;     // diameter in world units
        Color color = Color::White();
        bool playOnEnable = true;
    };

    struct Particle {
        Vector3 position;  // world units
        Vector3 velocity;
        float age = 0.0f;
        float size = 0.0f;
        Color color;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const Settings& burst) : settings(burst) {}

    const Settings& GetSettings() const { return settings; }
    void SetSettings(const Settings& burst) { settings = burst; }

    // Starts a fresh burst from where the object is now, dropping any dots still flying.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }

    // The dots alive now, for drawing; each fades out over its life.
    const std::vector<Particle>& Particles() const { return particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance(float deltaSeconds);

    Settings settings;
    std::vector<Particle> particles;
    bool playing = false;
};

}  // namespace Engine::Render
