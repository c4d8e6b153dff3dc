#include "Framework/UI/QuitOnBack.h"

#include "Engine/Core/World.h"

namespace Src::Framework::UI {

void QuitOnBack::Update() {
    Engine::World& world = GetWorld();
    const Engine::Input::KeyboardState& keys = world.Keys();
    // A key a button answered was consumed before any component ran.
    if (keys.WasPressed(Engine::Input::Key::Escape) || keys.WasPressed(Engine::Input::Key::Back)) world.RequestQuit();
}

}  // namespace Src::Framework::UI
