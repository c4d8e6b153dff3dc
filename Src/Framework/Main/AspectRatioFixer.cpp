#include "Framework/Main/AspectRatioFixer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Src::Framework::Main {

Engine::Render::Rect AspectRatioFixer::FitViewport(int screenWidth, int screenHeight) {
    // A window minimised to nothing has no shape to fit; keep the whole screen.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float windowAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float heightScale = windowAspect / TargetAspect;
    if (heightScale < 1.0f) return {0.0f, (1.0f - heightScale) * 0.5f, 1.0f, heightScale};
    const float widthScale = 1.0f / heightScale;
    return {(1.0f - widthScale) * 0.5f, 0.0f, widthScale, 1.0f};
}

void AspectRatioFixer::Update() {
    if (!camera) camera = Object().GetComponent<Engine::Render::Camera>();
    if (!camera) return;
    const Engine::World& world = GetWorld();
    camera->SetViewport(FitViewport(world.ScreenWidth(), world.ScreenHeight()));
}

}  // namespace Src::Framework::Main
