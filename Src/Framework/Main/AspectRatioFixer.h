#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Rect.h"

namespace Src::Framework::Main {

// Keeps the picture at the board's 9:14 portrait shape on any screen: the camera on this object draws
// into the largest centred 9:14 rectangle, leaving bars above and below on taller screens and at the
// sides on wider ones. Refitted every frame, so a rotation or resize shows on the next frame.
class AspectRatioFixer : public Engine::Component {
public:
    static constexpr float TargetAspect = 0.6428571f;  // width / height

    // The viewport (normalised, origin bottom left) for a screen of this many pixels.
    static Engine::Render::Rect FitViewport(int screenWidth, int screenHeight);

    // Where the whole screen wears the camera's background (a browser page), a screen taller than
    // 9:14 shows more of the world above and below the picture instead of bars: the same scale, the
    // same 9:14 area in the middle, and room round it for a banner. Off by default: a desktop window
    // keeps its bars.
    static void SetShowMoreOnTallScreens(bool show) { showMoreOnTallScreens = show; }
    // The camera's half height on such a screen, for the scene's own half height: unchanged on a
    // screen that is not taller than 9:14.
    static float TallHalfHeight(int screenWidth, int screenHeight, float sceneHalfHeight);

protected:
    void Update() override;

private:
    static inline bool showMoreOnTallScreens = false;
    Engine::Ref<Engine::Render::Camera> camera;
    float sceneHalfHeight = 0.0f;  // the camera's own, as the scene set it
};

}  // namespace Src::Framework::Main
