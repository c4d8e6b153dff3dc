#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Trackable.h"
#include "Engine/Core/Vector3.h"

namespace Engine {

class World;

// A node of the scene: a name, an own active flag, a parent and children, a transform (position and
// scale, no rotation) and components. It is active in the hierarchy when it and all its parents are.
class SceneObject : public Trackable {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    World& GetWorld() const { return *world; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    SceneObject* Root();
    // Re-parents the object; by default it stays where it is in the world.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 WorldScale() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be added");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    // Depth-first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Finds a descendant by name, depth-first.
    SceneObject* FindChild(const std::string& childName) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    bool IsDestroyScheduled() const { return destroyScheduled; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (SceneObject* child : children) child->CollectInChildren(found, includeInactive);
    }

    World* world;
    std::string name;
    bool activeSelf = true;
    bool destroyScheduled = false;
    bool survivesSceneLoad = false;
    std::uint64_t creationOrder = 0;  // set by the world; searches walk objects in this order
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine
