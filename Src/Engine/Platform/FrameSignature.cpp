/*
 * Folds what the active cameras, sprites, labels and particle systems of a world would show into
 * one 64-bit hash. Of feeds the screen size first and then each kind in turn to a Hasher, whose
 * result depends on the order of the values. Object addresses go in as well, so a result can only
 * be compared with others from the same run.
 */
#include "Engine/Platform/FrameSignature.h"

#include <cstring>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"

namespace Engine::Platform {

namespace {

// FNV-1a over the bytes of each value, in a fixed order.
class Hasher {
public:
    // Hashes the raw bytes of the object, so T must be trivially copyable and any padding inside
    // it would count too. Strings, vectors and colours go to the overloads below.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) Mix(byte);
    }
    // The length goes in ahead of the characters, so where one text ends counts: "ab" then "c"
    // feeds other bytes than "a" then "bc".
    void Add(const std::string& text) {
        Add(text.size());
        for (char c : text) Mix(static_cast<unsigned char>(c));
    }
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    std::uint64_t Value() const { return hash; }

private:
    void Mix(unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    std::uint64_t hash = 14695981039346656037ULL;
};

void AddRenderer(Hasher& hasher, const Render::Renderer& renderer) {
    const SceneObject& object = renderer.Object();
    // The address tells apart two renderers that otherwise look the same.
    hasher.Add(&renderer);
    hasher.Add(object.Position());
    hasher.Add(object.WorldScale());
    hasher.Add(renderer.DrawnColor());
    hasher.Add(renderer.SortingOrder());
}

}  // namespace

std::uint64_t FrameSignature::Of(const World& world) {
    Hasher hasher;
    hasher.Add(world.ScreenWidth());
    hasher.Add(world.ScreenHeight());
    for (const Render::Camera* camera : world.FindAll<Render::Camera>()) {
        if (!camera->IsActiveAndEnabled()) continue;
        hasher.Add(camera);
        hasher.Add(camera->Object().Position());
        hasher.Add(camera->OrthographicSize());
        hasher.Add(camera->Background());
        const Render::Rect viewport = camera->Viewport();
        hasher.Add(viewport);
    }
    for (const Render::Sprite* sprite : world.FindAll<Render::Sprite>()) {
        if (!sprite->IsActiveAndEnabled()) continue;
        AddRenderer(hasher, *sprite);
        hasher.Add(static_cast<int>(sprite->Shape()));
        hasher.Add(sprite->Width());
        hasher.Add(sprite->Height());
        hasher.Add(sprite->CornerRoundness());
        hasher.Add(sprite->FillAmount());
    }
    for (const Render::TextLabel* label : world.FindAll<Render::TextLabel>()) {
        if (!label->IsActiveAndEnabled()) continue;
        AddRenderer(hasher, *label);
        hasher.Add(label->Text());
        hasher.Add(label->Size());
        hasher.Add(static_cast<int>(label->Alignment()));
        hasher.Add(label->Bold());
    }
    for (const Render::ParticleSystem* particles : world.FindAll<Render::ParticleSystem>()) {
        if (!particles->IsActiveAndEnabled()) continue;
        AddRenderer(hasher, *particles);
        // Live particles move every frame, so any of them means a new picture.
        hasher.Add(particles->Particles().size());
        // Adds the frame number while particles live and 0 otherwise: frames 120 and 121 differ
        // with one live particle, but add the same 0 with none.
        hasher.Add(world.GetClock().FrameCount() * (particles->Particles().empty() ? 0 : 1));
    }
    return hasher.Value();
}

}  // namespace Engine::Platform
