#include "Framework/AudioSystem/AudioManager.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::AudioSystem {

AudioManager& AudioManager::Instance() {
    // The source goes on first, so the manager finds it when it wakes.
    AudioManager& manager = Main::FindOrCreateInstance(instance, ObjectName, [](Engine::SceneObject& object) {
        object.AddComponent<Engine::Audio::AudioSource>();
    });
    manager.GetWorld().DontDestroyOnLoad(manager.Object());
    return manager;
}

void AudioManager::PlayClip(const Engine::Audio::ClipRef& clip) {
    Engine::Audio::AudioSource* source = Source();
    if (!source) return;
    source->SetClip(clip);
    if (Main::BusSystem::IsAudioOn) source->Play();
}

void AudioManager::Awake() { audioSource = Object().GetComponent<Engine::Audio::AudioSource>(); }

Engine::Audio::AudioSource* AudioManager::Source() {
    // A manager that has not woken yet (its object is still being built) takes its source now.
    if (!audioSource) audioSource = Object().GetComponent<Engine::Audio::AudioSource>();
    return audioSource.Get();
}

}  // namespace Src::Framework::AudioSystem
