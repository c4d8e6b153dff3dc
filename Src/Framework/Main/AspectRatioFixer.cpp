/*
 * Fits the camera to the window by comparing width / height with the target shape. Both modes set
 * viewport and orthographic size together, so changing mode or window shape leaves no value behind
 * from the other one.
 */
#include "Framework/Main/AspectRatioFixer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"

namespace Src::Framework::Main {

Engine::Render::Rect AspectRatioFixer::FitViewport(int screenWidth, int screenHeight) {
    // A window minimised to nothing has no shape to fit; keep the whole screen.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float windowAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float heightScale = windowAspect / TargetAspect;
    // At 900x2800 the scale is about 0.5: half the height is used, starting at 0.25.
    if (heightScale < 1.0f) return {0.0f, (1.0f - heightScale) * 0.5f, 1.0f, heightScale};
    // At 1800x1400 heightScale is about 2, so the picture takes half the width, starting at 0.25.
    const float widthScale = 1.0f / heightScale;
    return {(1.0f - widthScale) * 0.5f, 0.0f, widthScale, 1.0f};
}

float AspectRatioFixer::TallHalfHeight(int screenWidth, int screenHeight, float sceneHalfHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return sceneHalfHeight;
    const float windowAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Keeps the visible width: at 900x2800 a half height of 7 becomes about 14, and the half width
    // stays 4.5.
    return windowAspect < TargetAspect ? sceneHalfHeight * TargetAspect / windowAspect : sceneHalfHeight;
}

void AspectRatioFixer::Update() {
    if (!camera) {
        camera = Object().GetComponent<Engine::Render::Camera>();
        // Taken before the first resize below; deriving from an already enlarged size would make
        // the view grow every frame.
        if (camera) sceneHalfHeight = camera->OrthographicSize();
    }
    if (!camera) return;
    const Engine::World& world = GetWorld();
    const int width = world.ScreenWidth();
    const int height = world.ScreenHeight();
    const bool tall = width > 0 && height > 0 && static_cast<float>(width) / static_cast<float>(height) < TargetAspect;
    if (showMoreOnTallScreens && tall) {
        camera->SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
        camera->SetOrthographicSize(TallHalfHeight(width, height, sceneHalfHeight));
        return;
    }
    camera->SetViewport(FitViewport(width, height));
    camera->SetOrthographicSize(sceneHalfHeight);
}

}  // namespace Src::Framework::Main
