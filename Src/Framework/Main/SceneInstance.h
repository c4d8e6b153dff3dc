#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Src::Framework::Main {

// The shared "one per scene" lookup of the game's services and pools: the cached one while it lives,
// else the first one in the loaded scene, else a fresh object of that name carrying a new one.
// `prepare` adds what the component needs on its object before the component itself is added.
template <class T, class Prepare>
T& FindOrCreateInstance(Engine::Ref<T>& cache, const char* objectName, Prepare prepare) {
    if (T* cached = cache.Get()) return *cached;
    Engine::World& world = Engine::World::Current();
    if (T* found = world.FindFirst<T>()) {
        cache = found;
        return *found;
    }
    Engine::SceneObject& object = world.CreateObject(objectName);
    prepare(object);
    T& created = object.AddComponent<T>();
    cache = created;
    return created;
}

template <class T>
T& FindOrCreateInstance(Engine::Ref<T>& cache, const char* objectName) {
    return FindOrCreateInstance(cache, objectName, [](Engine::SceneObject&) {});
}

}  // namespace Src::Framework::Main
