/*
 * Checks the two answers a loop needs to avoid drawing and stepping without cause: NeedsDrawing,
 * whether the picture changed since MarkDrawn, and SecondsUntilWork, how long the world can be
 * left alone. The second is 0 when something works frame by frame, infinity when nothing is due,
 * and otherwise the time to the nearest timed work. Tests first bring a world to rest with a few
 * steps, then make one change or start one piece of work and read the answer. PassStillTime then
 * covers a quiet stretch in a single step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Tween/ObjectTweens.h"

namespace {

using Engine::Color;
using Engine::Routine;
using Engine::World;
namespace Render = Engine::Render;

constexpr float FrameStep = 1.0f / 60.0f;
// Infinity compares equal to itself, so the tests can check for it with EXPECT_EQ.
constexpr double Never = std::numeric_limits<double>::infinity();

// Routines of every kind of pause, started on demand.
class Waiter : public Engine::Component {
public:
    int resumed = 0;
    // A negative time means not resumed yet, since the clock starts at zero.
    double resumedAt = -1.0;

    Routine WaitFor(float seconds) {
        co_await Engine::Wait(seconds);
        Resume();
    }
    Routine WaitAFrame() {
        co_await Engine::NextFrame();
        Resume();
    }
    // Taken by value so that the coroutine keeps its own copy while it is paused; a reference to
    // the caller's temporary would dangle.
    Routine WaitUntil(std::function<bool()> condition) {
        co_await Engine::WaitUntil(std::move(condition));
        Resume();
    }

private:
    void Resume() {
        ++resumed;
        resumedAt = GetWorld().GetClock().Time();
    }
};

// Moves its object a little every frame, as a component sliding a tile does.
class Slider : public Engine::Component {
protected:
    // The position differs after each update, so a world holding a Slider never comes to rest.
    void Update() override { Object().SetPosition(Object().Position() + Engine::Vector3{0.01f, 0.0f, 0.0f}); }
};

// A small picture: a camera, a tile with a label, and a burst of sparks that does not play by itself.
class DrawingOnDemandTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
        tileObject = &world.CreateObject("Tile");
        tile = &tileObject->AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f,
                                                         Color::White());
        label = &world.CreateObject("Label", tileObject).AddComponent<Render::TextLabel>("5");
        Render::ParticleSystem::Settings burst;
        // Playing sparks would keep the world awake, and the tests need it at rest when SetUp
        // ends.
        burst.playOnEnable = false;
        burst.lifetime = 0.1f;
        sparks = &world.CreateObject("Sparks").AddComponent<Render::ParticleSystem>(burst);
        // The first step lets the new components start, MarkDrawn settles the drawing they asked
        // for, and the second step is a frame in which nothing changes. After that
        // SecondsUntilWork is infinity.
        world.Step(FrameStep);
        world.MarkDrawn();
        world.Step(FrameStep);
    }

    World world;
    // The world owns what these pointers refer to, so they are usable only until the object
    // concerned is destroyed.
    Render::Camera* camera = nullptr;
    Engine::SceneObject* tileObject = nullptr;
    Render::Sprite* tile = nullptr;
    Render::TextLabel* label = nullptr;
    Render::ParticleSystem* sparks = nullptr;
};

TEST_F(DrawingOnDemandTest, EveryChangeToThePictureAsksForAFrameAndSettingTheSameValueDoesNot) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool changesThePicture;
    };
    // The cases share one world and run in this order. "show again" needs the hidden tile left by
    // "hide", and "destroy" comes last because tileObject and tile are dead after it. That case
    // also steps the world, since a destroyed object goes at the end of a frame.
    const Case cases[] = {
        {"move", [&] { tileObject->SetPosition({1.0f, 2.0f, 0.0f}); }, true},
        {"move to where it is", [&] { tileObject->SetPosition(tileObject->Position()); }, false},
        {"scale", [&] { tileObject->SetLocalScale({0.5f, 0.5f, 1.0f}); }, true},
        {"scale to what it is", [&] { tileObject->SetLocalScale(tileObject->LocalScale()); }, false},
        {"hide", [&] { tileObject->SetActive(false); }, true},
        {"show again", [&] { tileObject->SetActive(true); }, true},
        {"re-parent", [&] { label->Object().SetParent(nullptr); }, true},
        {"recolour", [&] { tile->SetColor(Color::FromBytes(10, 20, 30)); }, true},
        {"recolour to the same colour", [&] { tile->SetColor(tile->GetColor()); }, false},
        {"fade", [&] { tile->SetOpacity(0.5f); }, true},
        {"reorder", [&] { tile->SetSortingOrder(7); }, true},
        {"resize", [&] { tile->SetSize(2.0f, 1.0f); }, true},
        {"fill a bar", [&] { tile->SetFillAmount(0.25f); }, true},
        {"new text", [&] { label->SetText("10"); }, true},
        {"the same text", [&] { label->SetText(label->Text()); }, false},
        {"bold text", [&] { label->SetBold(true); }, true},
        {"camera viewport", [&] { camera->SetViewport({0.0f, 0.1f, 1.0f, 0.8f}); }, true},
        {"the same viewport", [&] { camera->SetViewport(camera->Viewport()); }, false},
        {"camera background", [&] { camera->SetBackground(Color::FromBytes(1, 2, 3)); }, true},
        {"a new sprite", [&] { world.CreateObject("Extra").AddComponent<Render::Sprite>(); }, true},
        {"a new empty object", [&] { world.CreateObject("Empty"); }, false},
        {"screen size", [&] { world.SetScreenSize(600, 900); }, true},
        {"the same screen size", [&] { world.SetScreenSize(world.ScreenWidth(), world.ScreenHeight()); }, false},
        {"sparks", [&] { sparks->Play(); }, true},
        {"destroy", [&] { world.Destroy(*tileObject); world.Step(FrameStep); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settles the request left by the case before, so that NeedsDrawing answers for this
        // change alone.
        world.MarkDrawn();
        c.change();
        EXPECT_EQ(world.NeedsDrawing(), c.changesThePicture);
    }
}

TEST_F(DrawingOnDemandTest, AStillWorldSleepsUntilItsFirstTimedWork) {
    EXPECT_EQ(world.SecondsUntilWork(), Never);

    Waiter& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
    world.Step(FrameStep);  // Start runs
    waiter.StartRoutine(waiter.WaitFor(0.5f));
    // The removal at 0.2 s comes before the wait at 0.5 s, so the nearest work is 0.2 s away. Once
    // that step is done, 0.3 s of the wait is left.
    world.Destroy(world.CreateObject("Leftover"), 0.2f);
    EXPECT_NEAR(world.SecondsUntilWork(), 0.2, 1e-6);
    world.Step(0.2f);
    EXPECT_NEAR(world.SecondsUntilWork(), 0.3, 1e-6);
    world.Step(0.3f);
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_EQ(world.SecondsUntilWork(), Never);

    // Paused, the game's time stands still: a wait never comes due, so only input can wake the loop.
    waiter.StartRoutine(waiter.WaitFor(0.5f));
    world.SetGamePaused(true);
    world.Step(FrameStep);
    EXPECT_EQ(world.SecondsUntilWork(), Never);
    world.SetGamePaused(false);
    world.Step(FrameStep);
    // The paused step took nothing off the wait. Only the step after the pause counts, leaving 0.5
    // - 1/60, about 0.483 s.
    EXPECT_NEAR(world.SecondsUntilWork(), 0.5 - FrameStep, 1e-6);
}

TEST(DrawingOnDemand, AnythingThatWorksFrameByFrameKeepsTheWorldAwake) {
    struct Case {
        const char* name;
        std::function<void(World&, Waiter&)> start;
    };
    // A tween in its delay counts as frame work although its end is known: the answer is 0, not 1
    // second. The slider and the sparks are stepped twice first, so that their own motion is what
    // keeps the world awake and not a component yet to start. The sparks live for 1 s, far longer
    // than those two frames.
    const Case cases[] = {
        {"a routine waiting for the next frame", [](World&, Waiter& waiter) { waiter.StartRoutine(waiter.WaitAFrame()); }},
        {"a routine waiting for a condition",
         [](World&, Waiter& waiter) { waiter.StartRoutine(waiter.WaitUntil([] { return false; })); }},
        {"a tween in its start delay",
         [](World&, Waiter& waiter) { Engine::Tween::MoveTo(waiter.Object(), {3.0f, 0.0f, 0.0f}, 0.5f).SetDelay(1.0f); }},
        {"a task from another thread", [](World& world, Waiter&) { world.Tasks().Post([] {}); }},
        {"a scene load", [](World& world, Waiter&) { world.RegisterScene("Next", [](World&) {}); world.LoadScene("Next"); }},
        {"a quit on its way", [](World& world, Waiter&) { world.RequestQuit(); }},
        {"a component yet to start", [](World& world, Waiter&) { world.CreateObject("Fresh").AddComponent<Waiter>(); }},
        {"a component moving something every frame",
         [](World& world, Waiter&) {
             world.CreateObject("Slider").AddComponent<Slider>();
             world.Step(FrameStep);
             world.Step(FrameStep);
         }},
        {"sparks flying",
         [](World& world, Waiter&) {
             Render::ParticleSystem::Settings burst;
             burst.lifetime = 1.0f;
             world.CreateObject("Sparks").AddComponent<Render::ParticleSystem>(burst);
             world.Step(FrameStep);
             world.Step(FrameStep);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Waiter& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
        world.Step(FrameStep);
        world.Step(FrameStep);
        // An assertion, because a world that was already awake would give 0.0 below whatever the
        // case had started.
        ASSERT_EQ(world.SecondsUntilWork(), Never);
        c.start(world, waiter);
        EXPECT_EQ(world.SecondsUntilWork(), 0.0);
    }
}

TEST_F(DrawingOnDemandTest, StillTimePassesInOneStepWithoutThePointersEdges) {
    Waiter& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
    world.Step(FrameStep);
    waiter.StartRoutine(waiter.WaitFor(2.0f));
    const double started = world.GetClock().Time();
    // Holds both kinds of pointer state: the button held and the position last, while
    // pressedThisFrame belongs to a single frame.
    Engine::Input::PointerState pressed;
    pressed.held = true;
    pressed.pressedThisFrame = true;
    pressed.x = 40.0f;
    world.SetPointer(pressed);

    // Stops one frame short of the 2 s wait, so the routine is still paused here and the ordinary
    // step below brings it to its time.
    world.PassStillTime(2.0f - FrameStep);
    EXPECT_EQ(waiter.resumed, 0);
    EXPECT_FALSE(world.Pointer().pressedThisFrame);
    EXPECT_TRUE(world.Pointer().held);
    EXPECT_EQ(world.Pointer().x, 40.0f);
    world.Step(FrameStep);
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_NEAR(waiter.resumedAt - started, 2.0, 1e-5);

    const std::uint64_t frames = world.GetClock().FrameCount();
    // Passing no time is not a frame, so the frame count stays as it was.
    world.PassStillTime(0.0f);
    EXPECT_EQ(world.GetClock().FrameCount(), frames);

    // A task that arrived while asleep and moved something keeps the frames after it coming.
    world.Tasks().Post([this] { tileObject->SetPosition({2.0f, 0.0f, 0.0f}); });
    // The tile moves somewhere within these two calls, and the world then answers 0.0 where a
    // still one would give infinity.
    world.PassStillTime(0.5f);
    world.Step(FrameStep);
    EXPECT_EQ(world.SecondsUntilWork(), 0.0);
}

}  // namespace
