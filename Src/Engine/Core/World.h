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
        std::vector<T*> found;
        for (const Match& match : MatchesOf<T>()) {
            if (IsSearched(*match.object, includeInactive)) found.push_back(static_cast<T*>(match.component));
        }
        return found;
    }
    SceneObject* FindObject(const std::string& name) const;
    std::size_t ObjectCount() const { return objects.size(); }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect at the end of the frame: every object not marked to survive is destroyed, then the
    // scene is built.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    bool IsSceneLoadPending() const { return pendingScene.has_value(); }

    // One frame: clock, main-thread tasks, button clicks, Start, Update, routines, tweens, destroys, scene load.
    void Step(float deltaSeconds);

    const Clock& GetClock() const { return clock; }
    Tween::TweenRunner& Tweens() { return tweens; }
    MainThreadQueue& Tasks() { return tasks; }
    Platform::Devices& Devices() { return devices; }

    const Input::PointerState& Pointer() const { return pointer; }
    // Whether the pointer's press belongs to a button, so the board below should ignore it.
    bool PointerOnButton() const { return buttonInput.PointerOnButton(); }
    void SetPointer(const Input::PointerState& state) { pointer = state; }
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
    // The components of one class, in the order a search walks them, as of one version of the scene.
    struct MatchList {
        std::uint64_t version = 0;
        std::vector<Match> matches;
    };

    // Searches run every frame (colliders under the pointer, renderers to draw), so each class's
    // matches are kept until a component is added or destroyed, instead of casting every component
    // again each time. Only the main thread searches, so the lists need no lock.
    template <class T>
    const std::vector<Match>& MatchesOf() const {
        using Plain = std::remove_cv_t<T>;
        MatchList& list = MatchListAt(Detail::TypeSlot<Plain>());
        if (list.version != componentsVersion) {
            list.matches.clear();
            for (const auto& object : objects) {
                for (const auto& component : object->Components()) {
                    if (Plain* match = dynamic_cast<Plain*>(component.get())) {
                        list.matches.push_back({object.get(), match});
                    }
                }
            }
            list.version = componentsVersion;
        }
        return list.matches;
    }
    MatchList& MatchListAt(std::size_t slot) const;
    static bool IsSearched(const SceneObject& object, bool includeInactive) {
        return object.IsAlive() && (includeInactive || object.ActiveInHierarchy());
    }

    void OnComponentAdded(Component& component);
    void OnHierarchyActivationChanged(SceneObject& object, bool active);
    void Wake(Component& component);
    void Disable(Component& component);
    void WakeDeferredComponents();
    void RunStartAndUpdate();
    void RunRoutines();
    void ApplyDestroys();
    void ApplySceneLoad();
    void DestroyNow(SceneObject& object);

    static void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& into);

    std::vector<std::unique_ptr<SceneObject>> objects;  // creation order
    std::vector<Component*> components;                 // creation order
    std::vector<Component*> unstarted;                  // creation order; Start has not run yet
    std::vector<Ref<Component>> deferredComponents;
    std::uint64_t componentsVersion = 1;                // moves on whenever a component comes or goes
    mutable std::vector<MatchList> matchLists;          // by class slot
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
    Input::ButtonInput buttonInput;
    int screenWidth = 540;
    int screenHeight = 840;
    World* previous = nullptr;
};

}  // namespace Engine
