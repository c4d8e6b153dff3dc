/*
 * Tests a point against scaled boxes in x and y only, edges included, ignoring z and rotation.
 */
#include "Engine/Physics/BoxCollider.h"

#include <cmath>

#include "Engine/Core/World.h"

namespace Engine::Physics {

bool BoxCollider::Contains(Vector3 worldPoint) const {
    const Vector3 scale = Object().WorldScale();
    const Vector3 centre = Object().Position() + offset.Scaled(scale);
    // A mirrored object's negative scale still gives a positive size: width 2 at scale -3 reaches
    // 3 each way.
    return std::fabs(worldPoint.x - centre.x) <= width * std::fabs(scale.x) * 0.5f &&
           std::fabs(worldPoint.y - centre.y) <= height * std::fabs(scale.y) * 0.5f;
}

BoxCollider* OverlapPoint(Vector3 worldPoint) {
    for (BoxCollider* collider : World::Current().FindAll<BoxCollider>()) {
        if (collider->Contains(worldPoint)) return collider;
    }
    return nullptr;
}

}  // namespace Engine::Physics
