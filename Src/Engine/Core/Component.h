#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Trackable.h"

namespace Engine {

class SceneObject;
class World;

using RoutineId = std::uint64_t;

// Behaviour attached to a scene object. The world calls the hooks:
//   Awake     once, when the object is first active in the hierarchy after the component was added;
//   OnEnable  every time the object becomes active in the hierarchy (right after Awake the first time);
//   Start     once, before the component's first Update;
//   Update    every frame while the object is active;
//   OnDisable when the object stops being active, and before OnDestroy;
//   OnDestroy when the object is destroyed, if Awake ran.
// Listeners subscribe in OnEnable and unsubscribe in OnDisable, so nothing dangles after a scene ends.
class Component : public Trackable {
public:
    ~Component() override;

    SceneObject& Object() const { return *owner; }
    World& GetWorld() const;
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it runs at once up to its first pause and is stopped
    // when the object is deactivated or destroyed. Returns 0 (and does not run it) on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Tells the world that what a frame shows has changed, so the next frame is drawn. Does nothing
    // before the component is attached (a constructor setting its own colour).
    void NoteVisibleChange() const;

private:
    friend class SceneObject;
    friend class World;

    struct RoutineSlot {
        RoutineId id = 0;
        Routine::Handle handle;
        std::uint64_t suspendedFrame = 0;
        bool stopped = false;
    };

    void StepRoutines();
    void RunSlot(RoutineSlot& slot);
    bool IsReady(const RoutineSlot& slot) const;
    void DestroyStoppedRoutines();
    bool IsOnStack(RoutineId id) const;
    // Game seconds until one of this component's routines may resume: 0 for one that waits for the
    // next frame or a condition (checked every frame), infinity for none.
    double SecondsUntilRoutineWakes(double now) const;

    SceneObject* owner = nullptr;
    std::uint64_t addOrder = 0;  // set by the world: the order components were added in
    bool awoken = false;
    bool enabled = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool listedForRoutines = false;  // the world steps this component's routines
    std::vector<RoutineSlot> routines;
    std::vector<RoutineId> runningRoutines;  // innermost last: routines may start routines
};

}  // namespace Engine
