#pragma once

#include <functional>

namespace Engine {

class SceneObject;
class World;

// A template is a builder that makes a fresh object tree in the world and returns its root.
// Instantiate places the result; the components wake up only once the whole tree is built.
using Template = std::function<SceneObject&(World&)>;

// A scene builder makes every object of a scene.
using SceneBuilder = std::function<void(World&)>;

}  // namespace Engine
