/*
 * Fills a fixed set of slots with inactive copies of a template and lends them out. No list of
 * borrowed copies is kept: being active is what marks a copy as busy. Until WarmUp has run the
 * slots are empty and HandOut finds nothing.
 */
#include "Framework/GameBoard/Pools/ObjectPool.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace Src::Framework::GameBoard::Pools {

ObjectPool::ObjectPool(std::size_t slotCount) : pool(slotCount) {}

void ObjectPool::WarmUp() {
    if (!Template) {
        Engine::Log::Error("The pool '" + Object().Name() + "' has no template to fill its slots with");
        return;
    }
    Engine::World& world = GetWorld();
    for (Engine::Ref<Engine::SceneObject>& slot : pool) {
        // A slot that still holds a copy is kept, so a repeated warm-up fills just the empty ones.
        if (slot) continue;
        Engine::SceneObject& copy = world.Instantiate(Template, Engine::Vector3{});
        slot = copy;
        copy.SetActive(false);
        copy.SetParent(&Object());
    }
}

Engine::SceneObject* ObjectPool::Slot(std::size_t index) const {
    return index < pool.size() ? pool[index].Get() : nullptr;
}

Engine::SceneObject* ObjectPool::HandOut(Engine::Vector3 position) {
    for (const Engine::Ref<Engine::SceneObject>& slot : pool) {
        Engine::SceneObject* copy = slot.Get();
        if (!copy || copy->ActiveInHierarchy()) continue;
        copy->SetPosition(position);
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}

}  // namespace Src::Framework::GameBoard::Pools
