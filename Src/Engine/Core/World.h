#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Engine/Input/ButtonInput.h"
#include "Engine/Input/KeyboardState.h"
#include "Engine/Input/PointerState.h"
#include "Engine/Platform/Devices.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {

namespace Detail {
std::size_t NextTypeSlot();
// A small number of its own for each class searched for, so its cached matches sit in a plain array.
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}
}  // namespace Detail

// Everything that lives in the running game: its scene objects and their components, the scenes that
// can be loaded, the frame clock, the tweens and the main-thread queue. One frame is one Step.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running now (the newest one alive).
    static World& Current();
    static bool HasCurrent();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& source, Vector3 position, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

    // Destroys the object and its children at the end of the frame, or at the end of the first frame
    // that is `delaySeconds` or more later.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(SceneObject& object);
    // Destroys every object at once, survivors included, as the game does when it shuts down; the world
    // itself (its clock, queue and tweens) stays usable.
    void DestroyAllObjects();

    // The first component of a class among the loaded objects, in creation order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const Match& match : MatchesOf<T>()) {
            if (IsSearched(*match.object, includeInactive)) return static_cast<T*>(match.component);
        }
        return nullptr;
    }
    // Every component of a class on active objects (or all objects), in creation order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        const std::vector<Match>& matches = MatchesOf<T>();
        std::vector<T*> found;
        found.reserve(matches.size());
        for (const Match& match : matches) {
            if (IsSearched(*match.object, includeInactive)) found.push_back(static_cast<T*>(match.component));
        }
        return found;
    }
    SceneObject* FindObject(const std::string& name) const;
    std::size_t ObjectCount() const { return objects.size() - unburied; }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the frame: every object not marked to survive is destroyed, then the
    // scene is built.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    bool IsSceneLoadPending() const { return pendingScene.has_value(); }

    // One frame: clock, main-thread tasks, button clicks, Start, Update, routines, tweens, destroys, scene load.
    void Step(float deltaSeconds);

    // Drawing on demand. Whatever changes what a frame shows (a transform, a colour, a text, an object
    // or component switched on or off or destroyed, particles, the camera, the screen size) marks the
    // world changed; a platform draws only a changed world, then marks it drawn.
    void MarkChanged() {
        changedSinceDrawn = true;
        changedThisStep = true;
    }
    bool NeedsDrawing() const { return changedSinceDrawn; }
    void MarkDrawn() { changedSinceDrawn = false; }
    // Asks for the next step at the frame rate even though nothing visible changed: for work that is
    // polled every frame, such as an animation clip someone waits on. Holds until the next Step.
    void RequestStep() { stepRequested = true; }
    // Game seconds from now until the world has work to do, unless something from outside (input, a
    // task posted by another thread, the window) wakes it first. 0 while anything moves or waits frame
    // by frame (a change in the last step, a tween, a pending task, Start or scene load, a requested
    // step, a quit on its way); while the game is paused nothing timed comes due; else the time until the first routine wait or timed destroy ends; infinity for none.
    double SecondsUntilWork() const;
    // Time that passed while the world was still and its platform slept: one step of that length, with
    // the pointer where it was and no press, release or key, so that game time, routine waits and what
    // components count per frame keep up with the clock. Call it before the frame of the waking input.
    void PassStillTime(float seconds);

    const Clock& GetClock() const { return clock; }
    Tween::TweenRunner& Tweens() { return tweens; }
    MainThreadQueue& Tasks() { return tasks; }
    Platform::Devices& Devices() { return devices; }

    const Input::PointerState& Pointer() const { return pointer; }
    // Whether the pointer's press belongs to a button, so the board below should ignore it.
    bool PointerOnButton() const { return buttonInput.PointerOnButton(); }
    void SetPointer(const Input::PointerState& state) { pointer = state; }
    // This frame's keys; a reader that acts on a press may consume it.
    Input::KeyboardState& Keys() { return keys; }
    const Input::KeyboardState& Keys() const { return keys; }
    void SetKeys(const Input::KeyboardState& state) { keys = state; }

    // Pausing stops the game's time from the next frame on: its clock, routines, timed destroys and
    // tweens stand still (tweens set to run while paused excepted), while input, Update and the
    // main-thread queue go on. Loading a scene ends the pause.
    void SetGamePaused(bool paused) { gamePaused = paused; }
    // True for the one frame after the player came back to a game that was out of sight (a hidden
    // browser tab), as the platform tells it, so a running level can pause itself.
    void SetReturnedFromBackground(bool returned) { returnedFromBackground = returned; }
    bool ReturnedFromBackground() const { return returnedFromBackground; }
    bool IsGamePaused() const { return gamePaused; }

    // Asks the platform's frame loop to end after this frame, as closing the window would.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);

    // While a build scope is open, components added wake up only when the outermost scope closes, so
    // a builder can set their fields first.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world;
    };

private:
    friend class Component;
    friend class SceneObject;

    struct TimedDestroy {
        Ref<SceneObject> object;
        double dueTime;
    };
    // A component of the searched class (already cast to it) and its object.
    struct Match {
        const SceneObject* object;
        void* component;
    };
    // Every component of one class, in the order a search walks them: objects in creation order, each
    // object's components in the order they were added.
    struct MatchList {
        void* (*cast)(Component&) = nullptr;  // nullptr until the class is first searched for
        std::vector<Match> matches;
    };

    template <class T>
    static void* CastTo(Component& component) {
        return dynamic_cast<T*>(&component);
    }
    // Searches run every frame (colliders under the pointer, renderers to draw), so each class's
    // matches are listed once and then kept up to date as components come and go, instead of casting
    // every component again on each search. Only the main thread searches, so the lists need no lock.
    template <class T>
    const std::vector<Match>& MatchesOf() const {
        using Plain = std::remove_cv_t<T>;
        MatchList& list = MatchListAt(Detail::TypeSlot<Plain>());
        if (list.cast == nullptr) FillMatchList(list, &CastTo<Plain>);
        return list.matches;
    }
    MatchList& MatchListAt(std::size_t slot) const;
    void FillMatchList(MatchList& list, void* (*cast)(Component&)) const;
    void AddToMatchLists(Component& component);
    void DropDeadFromMatchLists();
    static bool IsSearched(const SceneObject& object, bool includeInactive) {
        return object.IsAlive() && (includeInactive || object.ActiveInHierarchy());
    }

    void OnComponentAdded(Component& component);
    void ListRoutineOwner(Component& component);
    void MergeRoutineOwners();
    void OnHierarchyActivationChanged(SceneObject& object, bool active);
    void Wake(Component& component);
    void Disable(Component& component);
    void WakeDeferredComponents();
    void RunStartAndUpdate();
    void RunRoutines();
    void ApplyDestroys();
    void ApplySceneLoad();
    void DestroyNow(SceneObject& object);
    // Runs the object's last hooks and ends its life and its subtree's; they stay listed, unseen by
    // searches, until ForgetDead takes every dead object and component off the lists at once.
    void EndObject(SceneObject& object);
    void ForgetDead();

    static void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& into);

    std::vector<std::unique_ptr<SceneObject>> objects;  // creation order
    std::vector<Component*> components;                 // creation order
    std::vector<Component*> unstarted;                  // creation order; Start has not run yet
    std::vector<Component*> routineOwners;              // creation order; the components with routines
    std::vector<Component*> joiningRoutineOwners;       // started their first routine since the last step
    std::uint64_t nextComponentOrder = 0;
    std::vector<Ref<Component>> deferredComponents;
    mutable std::vector<MatchList> matchLists;          // by class slot
    std::uint64_t nextObjectOrder = 0;
    std::size_t unburied = 0;  // objects ended but still in `objects`
    int buildDepth = 0;

    std::vector<TimedDestroy> scheduledDestroys;
    std::map<std::string, SceneBuilder> scenes;
    std::optional<std::string> pendingScene;
    std::string activeScene;

    Clock clock;
    Tween::TweenRunner tweens;
    MainThreadQueue tasks;
    Platform::Devices devices;
    Input::PointerState pointer;
    Input::KeyboardState keys;
    Input::ButtonInput buttonInput;
    bool gamePaused = false;
    bool returnedFromBackground = false;
    bool quitRequested = false;
    int screenWidth = 540;
    int screenHeight = 840;
    World* previous = nullptr;
    bool changedSinceDrawn = true;  // a new world has never been drawn
    bool changedThisStep = true;
    bool stepRequested = false;
    bool stillStepChanged = false;
};

}  // namespace Engine
