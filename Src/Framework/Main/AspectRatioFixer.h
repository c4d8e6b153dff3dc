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

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Render::Camera> camera;
};

}  // namespace Src::Framework::Main
