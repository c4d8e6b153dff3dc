#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Input/KeyboardState.h"
#include "Engine/Input/PendingPointer.h"
#include "Engine/Input/PointerState.h"
#include "Engine/Platform/Headless/RecordingAudioOutput.h"
#include "Engine/Platform/Headless/RecordingHaptics.h"
#include "Engine/Platform/Headless/RecordingLinks.h"
#include "Engine/Platform/Platform.h"

namespace Engine::Platform::Headless {

// No window: frames at a fixed time step, as fast as the CPU allows, with the pointer driven by a
// script. It presents a frame (without drawing it) whenever the world changed, as the window would. Tests and the command-line tools run the game on it. Its sound, haptics and browser only
// write down what the game asked of them; they are plugged into the world while the platform lives,
// so the world must outlive it.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(World& world, float stepSeconds = 1.0f / 60.0f);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    bool BeginFrame(World& world) override;
    float FrameTime() override { return step; }
    void EndFrame(World& world) override;

    void SetScreenSize(int width, int height);

    // The scripted pointer, in screen pixels (origin top left). A press and a release each show up as
    // one frame's edge; the pointer stays held in between.
    void Press(float x, float y);
    void MoveTo(float x, float y);
    void Release();
    // Mouse wheel steps before the next frame, positive away from the user.
    void Scroll(float steps);
    // A key pressed (and let go) before the next frame, which sees it as pressed.
    void TapKey(Input::Key key);

    void RunFrames(int count);
    void RunSeconds(float seconds);
    // Runs until the condition holds or the time is up; true if it held.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

    // Frames the window would have drawn and presented so far.
    std::uint64_t PresentedFrames() const { return presentedFrames; }

    RecordingAudioOutput& Audio() { return audio; }
    RecordingHaptics& Haptics() { return haptics; }
    RecordingLinks& Links() { return links; }

private:
    World& world;
    float step;
    int screenWidth = 540;
    int screenHeight = 840;
    bool held = false;
    Input::PendingPointer pointer;
    Input::KeyboardState pendingKeys;
    std::uint64_t presentedFrames = 0;
    RecordingAudioOutput audio;
    RecordingHaptics haptics;
    RecordingLinks links;
};

}  // namespace Engine::Platform::Headless
