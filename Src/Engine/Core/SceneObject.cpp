/*
 * Keeps the object tree and its transforms, and tells the world what changed. Only local position
 * and scale are stored; world values are worked out by walking up the parents at each call.
 * Changes of the active state go to the world, which enables or disables the components of the
 * subtree.
 */
#include "Engine/Core/SceneObject.h"

#include <algorithm>

#include "Engine/Core/World.h"

namespace Engine {

SceneObject::SceneObject(World& owningWorld, std::string objectName)
    : world(&owningWorld), name(std::move(objectName)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent) {
        if (!node->activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    // Under an inactive parent the flag changes but the object stays inactive in the hierarchy, so
    // there is nothing to report.
    const bool parentActive = parent == nullptr || parent->ActiveInHierarchy();
    activeSelf = active;
    if (parentActive) world->OnHierarchyActivationChanged(*this, active);
}

SceneObject* SceneObject::Root() {
    SceneObject* node = this;
    while (node->parent != nullptr) node = node->parent;
    return node;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    for (SceneObject* node = newParent; node != nullptr; node = node->parent) {
        if (node == this) return;  // would make a loop
    }
    // Position and active state are read before the links change, since both depend on the old
    // parents.
    const Vector3 worldPosition = Position();
    const bool wasActive = ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent != nullptr) parent->children.push_back(this);
    if (keepWorldPosition) SetPosition(worldPosition);
    // Even where the position is kept, the scale and the drawing order may not be.
    world->MarkChanged();
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) world->OnHierarchyActivationChanged(*this, isActive);
}

void SceneObject::DetachFromParent() {
    if (parent == nullptr) return;
    std::erase(parent->children, this);
    parent = nullptr;
}

Vector3 SceneObject::Position() const {
    if (parent == nullptr) return localPosition;
    // A local x of 3 under a parent at 10 with scale 2 gives 10 + 3 * 2 = 16.
    return parent->Position() + localPosition.Scaled(parent->WorldScale());
}

void SceneObject::SetPosition(Vector3 worldPosition) {
    if (parent == nullptr) {
        SetLocalPosition(worldPosition);
        return;
    }
    const Vector3 offset = worldPosition - parent->Position();
    const Vector3 scale = parent->WorldScale();
    // The reverse of Position(): world x 16 under a parent at 10 with scale 2 gives 3. On an axis
    // with scale 0 no local value can reach the target, so 0 is stored instead of an infinity or
    // NaN.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    SetLocalPosition({divide(offset.x, scale.x), divide(offset.y, scale.y), divide(offset.z, scale.z)});
}

// Components set the same transform every frame; only a real change asks for a new picture.
void SceneObject::SetLocalPosition(Vector3 position) {
    if (position == localPosition) return;
    localPosition = position;
    world->MarkChanged();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (scale == localScale) return;
    localScale = scale;
    world->MarkChanged();
}

Vector3 SceneObject::WorldScale() const {
    if (parent == nullptr) return localScale;
    return localScale.Scaled(parent->WorldScale());
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* child : children) {
        if (child->name == childName) return child;
        // The whole branch of one child is searched before its next sibling.
        if (SceneObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    // Last, because the world may run Awake and OnEnable in this call, and they need the component
    // to be owned and listed.
    world->OnComponentAdded(added);
}

}  // namespace Engine
