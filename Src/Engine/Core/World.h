#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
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

    // The first component of a class among the loaded objects, in creation order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& object : objects) {
            if (!object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // Every component of a class on active objects (or all objects), in creation order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if (!object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            for (const auto& component : object->Components()) {
                if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
            }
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
    std::vector<Ref<Component>> deferredComponents;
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
