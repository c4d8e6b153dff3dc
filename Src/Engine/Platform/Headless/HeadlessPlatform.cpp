#include "Engine/Platform/Headless/HeadlessPlatform.h"

#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Platform/FrameRunner.h"

namespace Engine::Platform::Headless {

HeadlessPlatform::HeadlessPlatform(World& targetWorld, float stepSeconds) : world(targetWorld), step(stepSeconds) {
    world.Devices().SetAudio(&audio);
    world.Devices().SetHaptics(&haptics);
    world.Devices().SetLinks(&links);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Only unplug what is still ours: a later platform on the same world may have plugged its own in.
    Devices& devices = world.Devices();
    if (&devices.Audio() == &audio) devices.SetAudio(nullptr);
    if (&devices.Haptics() == &haptics) devices.SetHaptics(nullptr);
    if (&devices.Links() == &links) devices.SetLinks(nullptr);
}

bool HeadlessPlatform::BeginFrame(World& target) {
    // The frame about to run is the time that passes for the clips started so far.
    audio.Advance(step);
    target.SetScreenSize(screenWidth, screenHeight);
    // A press and release scripted between two frames still holds for the frame of the press.
    target.SetPointer(pointer.TakeFrame(held));
    target.SetKeys(pendingKeys);
    pendingKeys = {};
    return true;
}

void HeadlessPlatform::EndFrame(World& target) {
    if (!target.NeedsDrawing()) return;
    target.MarkDrawn();
    ++presentedFrames;
}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

void HeadlessPlatform::Press(float x, float y) {
    pointer.MoveTo(x, y);
    held = true;
    pointer.Press();
}

void HeadlessPlatform::Scroll(float steps) { pointer.Turn(steps); }

void HeadlessPlatform::MoveTo(float x, float y) { pointer.MoveTo(x, y); }

void HeadlessPlatform::Release() {
    if (!held) return;
    held = false;
    pointer.Release();
}

void HeadlessPlatform::TapKey(Input::Key key) { pendingKeys.Press(key); }

void HeadlessPlatform::RunFrames(int count) {
    FrameRunner runner(world, *this);
    for (int frame = 0; frame < count; ++frame) runner.RunFrame();
}

void HeadlessPlatform::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(std::ceil(seconds / step - 1e-4f)));
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    FrameRunner runner(world, *this);
    const int frames = static_cast<int>(std::ceil(maxSeconds / step));
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) return true;
        runner.RunFrame();
    }
    return condition();
}

}  // namespace Engine::Platform::Headless
