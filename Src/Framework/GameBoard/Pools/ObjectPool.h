#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Vector3.h"
#include "Framework/Main/WarmUpBehaviour.h"

namespace Src::Framework::GameBoard::Pools {

// A fixed set of copies of one effect, made when the scene starts so that nothing is created while
// tiles are being removed. A copy is free while it is inactive; it frees itself by switching off.
class ObjectPool : public Main::WarmUpBehaviour {
public:
    // The effect to copy; set by the scene builder before the warm-up.
    Engine::Template Template;

    // Fills every slot with an inactive copy parented to the pool.
    void WarmUp() override;

    std::size_t SlotCount() const { return pool.size(); }
    // The copy in a slot, or nullptr before the warm-up.
    Engine::SceneObject* Slot(std::size_t index) const;

protected:
    explicit ObjectPool(std::size_t slotCount);

    // Moves the lowest free copy to the position and switches it on; nullptr if every copy is busy
    // or the pool was never filled.
    Engine::SceneObject* HandOut(Engine::Vector3 position);

private:
    std::vector<Engine::Ref<Engine::SceneObject>> pool;
};

}  // namespace Src::Framework::GameBoard::Pools
