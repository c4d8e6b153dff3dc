#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Vector3.h"

namespace Engine::Physics {

// An axis-aligned box centred on its object (plus an offset), for point queries.
class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(float widthUnits, float heightUnits, Vector3 centreOffset = {})
        : width(widthUnits), height(heightUnits), offset(centreOffset) {}

    float width = 1.0f;
    float height = 1.0f;
    Vector3 offset;

    bool Contains(Vector3 worldPoint) const;
};

// The first active collider, in creation order, that holds the point; nullptr if none.
BoxCollider* OverlapPoint(Vector3 worldPoint);

}  // namespace Engine::Physics
