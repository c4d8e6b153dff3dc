#include "Engine/Render/Animator.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Engine::Render {

void Animator::AddClip(const std::string& name, Clip clip) { clips[name] = std::move(clip); }

bool Animator::HasClip(const std::string& name) const { return clips.contains(name); }

void Animator::Play(const std::string& name) {
    if (!HasClip(name)) {
        Log::Error("Animator on '" + Object().Name() + "' has no clip '" + name + "'");
        return;
    }
    current = name;
    elapsed = 0.0f;
    ApplyCurrent();
    GetWorld().RequestStep();
}

float Animator::NormalizedTime() const {
    const auto clip = clips.find(current);
    if (clip == clips.end() || clip->second.Length <= 0.0f) return 1.0f;
    return elapsed / clip->second.Length;
}

void Animator::OnEnable() {
    if (!DefaultClip.empty()) Play(DefaultClip);
}

void Animator::Update() {
    if (current.empty()) return;
    // Once the clip has reached its end the object keeps its last pose; only the clock goes on.
    const bool wasPlaying = NormalizedTime() < 1.0f;
    elapsed += GetWorld().GetClock().DeltaTime();
    if (!wasPlaying) return;
    ApplyCurrent();
    // Someone may be waiting for the clip's end even where it changes nothing on screen.
    GetWorld().RequestStep();
}

void Animator::ApplyCurrent() const {
    const auto clip = clips.find(current);
    if (clip == clips.end() || !clip->second.Apply) return;
    clip->second.Apply(std::min(NormalizedTime(), 1.0f));
}

}  // namespace Engine::Render
