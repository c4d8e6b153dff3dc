/*
 * Owns the scene objects and advances them one frame per Step: tasks, buttons, Start and Update,
 * routines and tweens, then destroys and a scene change. Objects own their components, while the
 * world's working lists hold raw pointers to them. EndObject therefore only marks things dead, and
 * ForgetDead frees them after those lists have dropped them. Where hooks may end an object during
 * a walk, weak handles are used. A build holds back Awake and OnEnable until the outermost
 * BuildScope closes.
 */
#include "Engine/Core/World.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {
World* currentWorld = nullptr;
}

std::size_t Detail::NextTypeSlot() {
    // Atomic, so two threads asking at once still get different numbers.
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Worlds nest like a stack: the newest is current, and its destructor puts the previous one back.
// They must be destroyed in reverse order of creation.
World::World() : previous(currentWorld) { currentWorld = this; }

World::~World() {
    // Done while this world is still current, so OnDisable and OnDestroy hooks can call
    // World::Current().
    DestroyAllObjects();
    currentWorld = previous;
}

void World::DestroyAllObjects() {
    // Shutting down still runs OnDisable and OnDestroy, so that static listeners are removed.
    pendingScene.reset();
    while (!objects.empty()) {
        // Starting from the root ends a whole tree at once. The front is read afresh each round,
        // so objects created by a hook get their turn too.
        DestroyNow(*objects.front()->Root());
    }
    tweens.KillAll();
}

World& World::Current() {
    if (currentWorld == nullptr) throw std::logic_error("no world is running");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *objects.back();
    created.creationOrder = nextObjectOrder++;
    // The local position stays zero, so a new child starts where its parent is.
    if (parent != nullptr) created.SetParent(parent, false);
    return created;
}

SceneObject& World::Instantiate(const Template& source, Vector3 position, SceneObject* parent) {
    // The scope closes on return, after the root has its parent and position, so Awake already
    // sees the final place.
    BuildScope scope(*this);
    SceneObject& root = source(*this);
    root.SetParent(parent, false);
    root.SetPosition(position);
    return root;
}

SceneObject& World::Instantiate(const Template& source, SceneObject* parent) {
    BuildScope scope(*this);
    SceneObject& root = source(*this);
    root.SetParent(parent, false);
    return root;
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    // A delayed destroy leaves the flag false, even once its time is near.
    if (delaySeconds <= 0.0f) object.destroyScheduled = true;
    // Asking twice does no harm: once the first entry has ended the object, the handle in the
    // second is empty.
    scheduledDestroys.push_back({Ref<SceneObject>(object), clock.Time() + std::max(0.0f, delaySeconds)});
}

// The root carries the flag because ApplySceneLoad looks only at objects without a parent.
void World::DontDestroyOnLoad(SceneObject& object) { object.Root()->survivesSceneLoad = true; }

SceneObject* World::FindObject(const std::string& name) const {
    for (const auto& object : objects) {
        // Ended objects stay in the list until ForgetDead, so they are skipped. Among equal names
        // the oldest object wins.
        if (object->IsAlive() && object->Name() == name) return object.get();
    }
    return nullptr;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return scenes.contains(name); }

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered; staying in '" + activeScene + "'");
        return;
    }
    // The change happens at the end of Step. A second call before then replaces the first.
    pendingScene = name;
}

void World::SetScreenSize(int width, int height) {
    const int newWidth = std::max(1, width);
    const int newHeight = std::max(1, height);
    if (newWidth == screenWidth && newHeight == screenHeight) return;
    screenWidth = newWidth;
    screenHeight = newHeight;
    MarkChanged();
}

void World::Step(float deltaSeconds) {
    // What the still time set going (a task that arrived while asleep) keeps the next frames coming.
    changedThisStep = stillStepChanged;
    stillStepChanged = false;
    stepRequested = false;
    // A pause (or resume) asked for during this frame takes effect with the next one, so routines and
    // tweens always agree on how much game time has passed.
    const bool pausedFrame = gamePaused;
    clock.BeginFrame(deltaSeconds, pausedFrame);
    // Tasks run before input and updates, so their results are seen in this same frame.
    tasks.Drain();
    buttonInput.Process(*this);
    RunStartAndUpdate();
    if (!pausedFrame) RunRoutines();
    tweens.Advance(deltaSeconds, pausedFrame);
    // Destroys and the scene change come after the loops above, because ForgetDead erases from the
    // lists those loops walk.
    ApplyDestroys();
    ApplySceneLoad();
    returnedFromBackground = false;
}

double World::SecondsUntilWork() const {
    if (changedThisStep || stepRequested || quitRequested || pendingScene || tweens.IsAnyMoving(gamePaused) ||
        tasks.PendingCount() > 0) {
        return 0.0;
    }
    // A disabled component may wait here for a long time, so it must not keep the frames coming.
    const bool startWaiting =
        std::any_of(unstarted.begin(), unstarted.end(), [](const Component* component) { return component->enabled; });
    if (startWaiting) return 0.0;
    double soonest = std::numeric_limits<double>::infinity();
    // Paused, the game's time stands still and no timed work ever comes due.
    if (gamePaused) return soonest;
    const double now = clock.Time();
    // An owner that has started a routine since the last merge is still in the joining list, so
    // both are read.
    for (const std::vector<Component*>* owners : {&routineOwners, &joiningRoutineOwners}) {
        for (const Component* owner : *owners) {
            if (owner->IsAlive() && owner->enabled) soonest = std::min(soonest, owner->SecondsUntilRoutineWakes(now));
        }
    }
    for (const TimedDestroy& entry : scheduledDestroys) {
        if (!entry.object.IsEmpty()) soonest = std::min(soonest, entry.dueTime - now);
    }
    // With a routine waking in 3 seconds and a destroy due in 2.5, the answer is 2.5. Overdue work
    // gives 0, and with nothing timed the answer stays infinite.
    return std::max(0.0, soonest);
}

void World::PassStillTime(float seconds) {
    if (seconds <= 0.0f) return;
    Input::PointerState still = pointer;
    // The press and release belong to an earlier frame; left set, this Step would handle them a
    // second time.
    still.pressedThisFrame = false;
    still.releasedThisFrame = false;
    pointer = still;
    keys = {};
    Step(seconds);
    // Written after Step, which clears this flag as it begins.
    stillStepChanged = changedThisStep;
}

World::MatchList& World::MatchListAt(std::size_t slot) const {
    if (slot >= matchLists.size()) matchLists.resize(slot + 1);
    return matchLists[slot];
}

void World::FillMatchList(MatchList& list, void* (*cast)(Component&)) const {
    // The cast is kept so that AddToMatchLists can test components added later. Objects are walked
    // in creation order, which its binary search relies on.
    list.cast = cast;
    list.matches.clear();
    for (const auto& object : objects) {
        for (const auto& component : object->components) {
            if (void* match = cast(*component)) list.matches.push_back({object.get(), match});
        }
    }
}

void World::AddToMatchLists(Component& component) {
    // A new component comes last on its object, so it goes after every match of its object and of
    // the objects created before it.
    const SceneObject& object = component.Object();
    const auto after = [](std::uint64_t order, const Match& match) { return order < match.object->creationOrder; };
    for (MatchList& list : matchLists) {
        // A list without a cast has not been filled yet; FillMatchList will find this component by
        // itself.
        if (list.cast == nullptr) continue;
        void* match = list.cast(component);
        if (match == nullptr) continue;
        // With matches on objects 1, 3, 3 and 5, a new component on object 3 goes in just before
        // the 5.
        const auto at = std::upper_bound(list.matches.begin(), list.matches.end(), object.creationOrder, after);
        list.matches.insert(at, {&object, match});
    }
}

void World::DropDeadFromMatchLists() {
    for (MatchList& list : matchLists) {
        std::erase_if(list.matches, [](const Match& match) { return !match.object->IsAlive(); });
    }
}

void World::RunStartAndUpdate() {
    // Components added during this frame wait for the next one: the counts are read once.
    const std::size_t count = components.size();
    const std::size_t waiting = unstarted.size();
    // Walked by index because Start may add components, and a growing vector would invalidate
    // iterators.
    for (std::size_t index = 0; index < waiting; ++index) {
        Component& component = *unstarted[index];
        if (component.enabled && !component.started) {
            // Set before the call, so a Start that throws is not run again in a later frame.
            component.started = true;
            component.Start();
        }
    }
    // A disabled component keeps its place in the queue and starts once it is enabled.
    if (waiting > 0) std::erase_if(unstarted, [](const Component* component) { return component->started; });
    for (std::size_t index = 0; index < count; ++index) {
        Component& component = *components[index];
        // A component started just above gets its first Update in the same frame. One that was
        // enabled too late for its Start waits for both.
        if (component.enabled && component.started) component.Update();
    }
}

void World::RunRoutines() {
    // Only components with routines are visited. A routine never resumes in the frame it was started
    // in, so components whose first routine starts during this pass can wait for the next one.
    MergeRoutineOwners();
    const std::size_t count = routineOwners.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component& component = *routineOwners[index];
        // Both are tested at its turn, since a routine of an earlier owner may have disabled this
        // one or stopped its routines.
        if (component.enabled && !component.routines.empty()) component.StepRoutines();
    }
    std::erase_if(routineOwners, [](Component* component) {
        if (!component->routines.empty()) return false;
        // The flag changes together with the list, so it keeps telling whether the component is
        // listed.
        component->listedForRoutines = false;
        return true;
    });
}

// Kept in a separate list, so a routine started during RunRoutines does not shift the entries
// being walked.
void World::ListRoutineOwner(Component& component) { joiningRoutineOwners.push_back(&component); }

void World::MergeRoutineOwners() {
    const auto before = [](std::uint64_t order, const Component* owner) { return order < owner->addOrder; };
    for (Component* joining : joiningRoutineOwners) {
        // Owners run in the order their components were added, whoever started a routine first: 5
        // joining 2 and 7 gives 2, 5, 7.
        const auto at = std::upper_bound(routineOwners.begin(), routineOwners.end(), joining->addOrder, before);
        routineOwners.insert(at, joining);
    }
    joiningRoutineOwners.clear();
}

void World::OnComponentAdded(Component& component) {
    component.addOrder = nextComponentOrder++;
    components.push_back(&component);
    unstarted.push_back(&component);
    AddToMatchLists(component);
    if (buildDepth > 0) {
        // A weak handle, because the component may be gone before the build closes.
        deferredComponents.emplace_back(component);
        return;
    }
    // Under an inactive object it stays asleep until OnHierarchyActivationChanged wakes it.
    if (component.Object().ActiveInHierarchy()) Wake(component);
}

void World::Wake(Component& component) {
    if (!component.awoken) {
        // Set before the call, so an Awake that switches its own object off and on does not run
        // again.
        component.awoken = true;
        component.Awake();
    }
    // Tested after Awake, which may have switched the object off, or off and on so that a nested
    // Wake has already enabled the component.
    if (component.IsAlive() && !component.enabled && component.Object().ActiveInHierarchy()) {
        component.enabled = true;
        MarkChanged();
        component.OnEnable();
    }
}

void World::Disable(Component& component) {
    if (!component.enabled) return;
    // Cleared before the hooks, so a nested Disable returns at once and OnDisable runs once for
    // each time it was enabled.
    component.enabled = false;
    MarkChanged();
    component.StopAllRoutines();
    component.OnDisable();
}

void World::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& into) {
    into.push_back(&object);
    for (SceneObject* child : object.children) CollectSubtree(*child, into);
}

void World::OnHierarchyActivationChanged(SceneObject& object, bool active) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>> affected;
    for (SceneObject* node : subtree) {
        // When switching on, nodes still held inactive by their own flag or one in between are
        // left out. When switching off, every node passes, and Disable ignores components that
        // were not enabled.
        if (node->ActiveInHierarchy() != active) continue;
        for (const auto& component : node->components) affected.emplace_back(component.get());
    }
    for (const Ref<Component>& handle : affected) {
        Component* component = handle.Get();
        if (component == nullptr) continue;
        if (!active) {
            Disable(*component);
        } else if (buildDepth == 0 || component->awoken) {
            // A component of an unfinished build wakes when its build closes.
            if (component->Object().ActiveInHierarchy()) Wake(*component);
        }
    }
}

void World::WakeDeferredComponents() {
    std::vector<Ref<Component>> waking;
    // The list is emptied before any hook runs, so a build made inside Awake fills a fresh list
    // instead of the one being walked.
    waking.swap(deferredComponents);
    for (const Ref<Component>& handle : waking) {
        Component* component = handle.Get();
        if (component != nullptr && component->Object().ActiveInHierarchy()) Wake(*component);
    }
}

void World::ApplyDestroys() {
    std::vector<Ref<SceneObject>> due;
    // The small margin absorbs rounding: an object due at 2.0 goes when the clock reads 1.9999995,
    // not a frame later.
    const double now = clock.Time() + 1e-6;
    std::erase_if(scheduledDestroys, [&](const TimedDestroy& entry) {
        if (entry.object.IsEmpty()) return true;
        if (entry.dueTime > now) return false;
        // Only collected here, because hooks run by EndObject may call Destroy and add to the list
        // being filtered. Such entries wait for the next Step.
        due.push_back(entry.object);
        return true;
    });
    for (const Ref<SceneObject>& handle : due) {
        if (SceneObject* object = handle.Get()) EndObject(*object);
    }
    // A chain destroys dozens of objects in one frame: the lists are swept once for all of them.
    ForgetDead();
}

void World::ApplySceneLoad() {
    if (!pendingScene) return;
    const std::string name = *pendingScene;
    // Cleared before any hook or builder runs, so a LoadScene call from one of them is kept for
    // the next Step.
    pendingScene.reset();

    std::vector<Ref<SceneObject>> leaving;
    for (const auto& object : objects) {
        // Roots are enough, since EndObject takes the whole tree below them.
        if (object->parent == nullptr && !object->survivesSceneLoad) leaving.emplace_back(object.get());
    }
    for (const Ref<SceneObject>& handle : leaving) {
        if (SceneObject* object = handle.Get()) EndObject(*object);
    }
    ForgetDead();

    // Set after the old objects have ended, so their hooks still run under the old scene name.
    activeScene = name;
    gamePaused = false;
    // Components of the new scene wake when this scope closes, with every object of the scene in
    // place.
    BuildScope scope(*this);
    scenes.at(name)(*this);
}

void World::DestroyNow(SceneObject& object) {
    EndObject(object);
    ForgetDead();
}

// Works in passes over the tree: every component is disabled before the first OnDestroy runs, and
// lives end only after the last one.
void World::EndObject(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>> dying;
    for (SceneObject* node : subtree) {
        for (const auto& component : node->components) dying.emplace_back(component.get());
    }
    for (const Ref<Component>& handle : dying) {
        if (Component* component = handle.Get()) Disable(*component);
    }
    for (const Ref<Component>& handle : dying) {
        Component* component = handle.Get();
        // A component that never woke has nothing to undo, so it gets no OnDestroy.
        if (component != nullptr && component->awoken) component->OnDestroy();
    }

    // Hooks above may have re-parented or destroyed parts of the tree: collect it again.
    if (!object.IsAlive()) return;
    subtree.clear();
    CollectSubtree(object, subtree);
    // A parent that lives on must not keep a pointer to an object about to be freed.
    object.DetachFromParent();
    for (SceneObject* node : subtree) {
        for (auto& component : node->components) {
            // Disable stopped the routines already, but a later hook may have started new ones.
            component->StopAllRoutines();
            component->EndLife();
        }
        node->EndLife();
        ++unburied;
    }
}

void World::ForgetDead() {
    // EndObject counts what it ends, so a frame without deaths skips the sweep.
    if (unburied == 0) return;
    // The dead are still owned by `objects` until the last line, so reading them is safe.
    const auto isDead = [](const Component* component) { return !component->IsAlive(); };
    std::erase_if(components, isDead);
    std::erase_if(unstarted, isDead);
    std::erase_if(routineOwners, isDead);
    std::erase_if(joiningRoutineOwners, isDead);
    DropDeadFromMatchLists();
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& owned) { return !owned->IsAlive(); });
    unburied = 0;
}

World::BuildScope::BuildScope(World& owner) : world(owner) { ++world.buildDepth; }

World::BuildScope::~BuildScope() {
    // Only the outermost scope wakes components, so a template built inside a scene builder wakes
    // with the scene. The depth is zero by then, so components added by the hooks wake at once.
    if (--world.buildDepth == 0) world.WakeDeferredComponents();
}

}  // namespace Engine
