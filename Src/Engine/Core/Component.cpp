/*
 * Runs a component's routines from a list of slots that own the coroutine frames. StartRoutine
 * adds a slot and runs it to its first pause, StepRoutines later resumes those that are ready, and
 * stopping only marks a slot until DestroyStoppedRoutines frees it. Resumed code may start or stop
 * routines on this same component, so the list can change during RunSlot, and slots are found
 * again by id afterwards.
 */
#include "Engine/Core/Component.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace {
// Starts at 1 because StartRoutine returns 0 for a routine that did not start.
RoutineId nextRoutineId = 1;
}

Component::~Component() {
    // Coroutine handles do not free their frames, so each one left is destroyed by hand.
    for (RoutineSlot& slot : routines) {
        if (slot.handle) slot.handle.destroy();
    }
}

World& Component::GetWorld() const { return owner->GetWorld(); }

bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled; }

RoutineId Component::StartRoutine(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    if (!owner->ActiveInHierarchy()) {
        Log::Warning("A routine on '" + owner->Name() + "' was not started: its object is inactive");
        handle.destroy();
        return 0;
    }
    routines.push_back({nextRoutineId++, handle, 0, false});
    if (!listedForRoutines) {
        listedForRoutines = true;
        GetWorld().ListRoutineOwner(*this);
    }
    // Read before running, since the routine may start others and then the last slot is no longer
    // this one.
    const RoutineId id = routines.back().id;
    RunSlot(routines.back());
    DestroyStoppedRoutines();
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (RoutineSlot& slot : routines) {
        if (slot.id == id) slot.stopped = true;
    }
    DestroyStoppedRoutines();
}

void Component::StopAllRoutines() {
    for (RoutineSlot& slot : routines) slot.stopped = true;
    DestroyStoppedRoutines();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines.begin(), routines.end(),
                       [id](const RoutineSlot& slot) { return slot.id == id && !slot.stopped; });
}

void Component::NoteVisibleChange() const {
    if (owner != nullptr) owner->GetWorld().MarkChanged();
}

double Component::SecondsUntilRoutineWakes(double now) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const RoutineSlot& slot : routines) {
        if (slot.stopped || !slot.handle) continue;
        const Routine::promise_type& promise = slot.handle.promise();
        if (promise.waitsForNextFrame || promise.condition) return 0.0;
        soonest = std::min(soonest, promise.wakeTime - now);
    }
    return soonest;
}

bool Component::IsReady(const RoutineSlot& slot) const {
    const World& world = GetWorld();
    // A routine that paused in frame 7 can resume in frame 8 at the earliest, even if its wait is
    // already over.
    if (slot.stopped || world.GetClock().FrameCount() <= slot.suspendedFrame) return false;
    Routine::promise_type& promise = slot.handle.promise();
    if (promise.waitsForNextFrame) return true;
    if (promise.condition) return promise.condition();
    // The small margin absorbs rounding in the summed clock: 0.9999995 counts as having reached
    // 1.0.
    return world.GetClock().Time() + 1e-6 >= promise.wakeTime;
}

void Component::RunSlot(RoutineSlot& slot) {
    // The slot may move when the routine starts another one, so keep what we need by value.
    Routine::Handle handle = slot.handle;
    const RoutineId id = slot.id;
    Routine::promise_type& promise = handle.promise();
    // The old wait is cleared before resuming, so that afterwards the promise holds only what the
    // next pause sets.
    promise.waitsForNextFrame = false;
    promise.condition = nullptr;

    // While listed here, the frame is kept by DestroyStoppedRoutines even if the routine stops
    // itself.
    runningRoutines.push_back(id);
    handle.resume();
    runningRoutines.pop_back();

    for (RoutineSlot& current : routines) {
        if (current.id != id) continue;
        current.suspendedFrame = GetWorld().GetClock().FrameCount();
        if (handle.done()) current.stopped = true;
    }
    // Rethrown last, once the running list is popped and the finished slot is marked stopped.
    if (promise.failure) {
        const std::exception_ptr failure = promise.failure;
        promise.failure = nullptr;
        std::rethrow_exception(failure);
    }
}

bool Component::IsOnStack(RoutineId id) const {
    return std::find(runningRoutines.begin(), runningRoutines.end(), id) != runningRoutines.end();
}

void Component::StepRoutines() {
    // Routines started during this step wait for the next frame; read the count once.
    const std::size_t count = routines.size();
    // The second bound matters when a resumed routine stops others and the list shrinks.
    for (std::size_t index = 0; index < count && index < routines.size(); ++index) {
        // Checked on each pass because a routine may deactivate its own object.
        if (!IsActiveAndEnabled()) break;
        if (IsReady(routines[index])) RunSlot(routines[index]);
    }
    DestroyStoppedRoutines();
}

void Component::DestroyStoppedRoutines() {
    // A routine that stopped itself (by deactivating its own object) is still on the stack: keep its
    // frame until it has returned to us.
    auto removable = [this](const RoutineSlot& slot) { return slot.stopped && !IsOnStack(slot.id); };
    for (RoutineSlot& slot : routines) {
        if (removable(slot) && slot.handle) {
            slot.handle.destroy();
            slot.handle = {};
        }
    }
    std::erase_if(routines, removable);
}

}  // namespace Engine
