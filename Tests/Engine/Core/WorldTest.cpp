/*
 * Drives a World by hand, one step at a time, and checks the order in which components receive
 * their hooks and the moment at which destruction, scene loads, posted tasks and pauses take
 * effect. Most hook tests attach Journal components that write tagged entries into one shared
 * list, then empty that list between phases and compare it with the exact sequence expected.
 * Adding a component to an active object wakes it at once, while Start and Update wait for a step,
 * and removals and scene changes wait for its end. The last tests compare a paused run with an
 * uninterrupted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/ObjectTweens.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

constexpr float OneFrame = 1.0f / 60.0f;

// Writes every hook it receives into a shared journal, tagged with its own name.
class Journal : public Engine::Component {
public:
    // The list is held by reference and written to until the component is destroyed, so it has to
    // outlive the world that owns the component.
    Journal(std::vector<std::string>& entries, std::string tag) : entries(entries), tag(std::move(tag)) {}
    int subscriptions = 0;  // stands for a listener added in OnEnable and removed in OnDisable

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        ++subscriptions;
        Note("OnEnable");
    }
    void OnDisable() override {
        --subscriptions;
        Note("OnDisable");
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Entries read like "p.Awake", which lets one list show how the hooks of several components
    // interleave.
    void Note(const std::string& hook) { entries.push_back(tag + "." + hook); }
    std::vector<std::string>& entries;
    std::string tag;
};

class WorldTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // before the world: its teardown still writes here
    World world;

    // On an active object the Awake and OnEnable entries are already in the journal when this
    // returns.
    Journal& AddJournal(SceneObject& object, const std::string& tag) {
        return object.AddComponent<Journal>(journal, tag);
    }
    // Hands over the entries and leaves the journal empty, so each check sees what happened since
    // the last call. Tests also call it just to drop the entries of their setup.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

using Entries = std::vector<std::string>;

TEST_F(WorldTest, DeactivatingAParentDisablesTheWholeSubtreeAndReactivatingEnablesIt) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    Journal& parentJournal = AddJournal(parent, "p");
    Journal& childJournal = AddJournal(child, "c");
    EXPECT_EQ(TakeJournal(), (Entries{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is why reactivating the parent is
    // enough to enable the child again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(TakeJournal(), (Entries{"p.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(parentJournal.subscriptions + childJournal.subscriptions, 0);

    world.Step(OneFrame);
    EXPECT_TRUE(TakeJournal().empty()) << "inactive objects get no Start or Update";

    parent.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Entries{"p.OnEnable", "c.OnEnable"})) << "Awake runs only once";
    EXPECT_EQ(parentJournal.subscriptions + childJournal.subscriptions, 2);
}

TEST_F(WorldTest, ActivatingAChildUnderAnInactiveParentWakesNothingUntilTheParentIsActive) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("child", &parent);
    AddJournal(child, "c");
    // Switching the child off and on changes its own flag only; with the parent inactive it is
    // never active in the hierarchy, so no hook runs.
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_TRUE(TakeJournal().empty()) << "a component on an inactive object is not awake yet";

    parent.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Entries{"c.Awake", "c.OnEnable"}));
}

TEST_F(WorldTest, StartRunsBeforeTheFirstUpdateAndComponentsAddedDuringAFrameWaitForTheNext) {
    class Spawner : public Engine::Component {
    public:
        Spawner(std::vector<std::string>& entries) : entries(entries) {}

    protected:
        void Update() override {
            // Without this guard a new Journal would be added on every frame.
            if (spawned) return;
            spawned = true;
            Object().AddComponent<Journal>(entries, "late");
        }

    private:
        std::vector<std::string>& entries;
        bool spawned = false;
    };
    SceneObject& object = world.CreateObject("object");
    AddJournal(object, "a");
    object.AddComponent<Spawner>(journal);
    TakeJournal();

    world.Step(OneFrame);
    EXPECT_EQ(TakeJournal(), (Entries{"a.Start", "a.Update", "late.Awake", "late.OnEnable"}));
    world.Step(OneFrame);
    // The starts of a frame come before its updates, so late.Start precedes a.Update although
    // "late" was added after "a".
    EXPECT_EQ(TakeJournal(), (Entries{"late.Start", "a.Update", "late.Update"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    AddJournal(parent, "p");
    // Handles turn false once their target is gone, whereas a plain reference could not be tested
    // after the step.
    Ref<Journal> childJournal = AddJournal(child, "c");
    Ref<SceneObject> childHandle = child;
    world.Step(OneFrame);
    TakeJournal();

    world.Destroy(parent);
    EXPECT_TRUE(childHandle) << "still there until the end of the frame";
    world.Step(OneFrame);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childJournal);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The doomed objects still get their last Update. Then the whole subtree is disabled, parent
    // first, before the first OnDestroy runs.
    EXPECT_EQ(TakeJournal(), (Entries{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                      "c.OnDestroy"}));
}

TEST_F(WorldTest, DestroyWithADelayWaitsForTheFirstFrameAtOrAfterTheDelay) {
    Ref<SceneObject> object = world.CreateObject("spark");
    world.Destroy(*object, 0.5f);
    // Runs 29 steps, about 0.483 s; the step after the loop is the 30th and reaches 0.5 s.
    for (int frame = 1; frame < 30; ++frame) world.Step(OneFrame);
    EXPECT_TRUE(object) << "29 frames are less than half a second";
    world.Step(OneFrame);
    EXPECT_FALSE(object);
}

TEST_F(WorldTest, SetParentKeepsTheWorldPositionUnlessToldOtherwise) {
    SceneObject& board = world.CreateObject("board");
    board.SetPosition({1.0f, 2.0f});
    board.SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject& tile = world.CreateObject("tile");
    tile.SetPosition({5.0f, 6.0f});

    // The world position is kept, so the local one is worked out from the board's position and
    // scale: (5 - 1) / 2 = 2 and (6 - 2) / 2 = 2.
    tile.SetParent(&board);
    EXPECT_EQ(tile.Position(), (Vector3{5.0f, 6.0f}));
    EXPECT_EQ(tile.LocalPosition(), (Vector3{2.0f, 2.0f}));

    SceneObject& other = world.CreateObject("other");
    other.SetLocalPosition({1.0f, 1.0f});
    // With false the local position (1, 1) is kept instead, and the tile-sized step is doubled by
    // the board: 1 + 1 * 2 = 3 and 2 + 1 * 2 = 4.
    other.SetParent(&board, false);
    EXPECT_EQ(other.Position(), (Vector3{3.0f, 4.0f}));
}

TEST_F(WorldTest, InstantiateWakesComponentsOnlyAfterTheTemplateHasSetTheirFields) {
    struct Tile : Engine::Component {
        int number = 0;
        // Stays at -1 if Awake never runs, which tells that apart from an Awake that came too
        // early and saw 0.
        int numberSeenInAwake = -1;
        void Awake() override { numberSeenInAwake = number; }
    };
    const Engine::Template tileTemplate = [](World& target) -> SceneObject& {
        SceneObject& root = target.CreateObject("tile");
        // Outside Instantiate, AddComponent on an active object would run Awake before this
        // assignment. Here waking is put off until the template has returned.
        root.AddComponent<Tile>().number = 7;
        return root;
    };
    SceneObject& parent = world.CreateObject("numbers");
    parent.SetPosition({10.0f, 0.0f});

    SceneObject& tile = world.Instantiate(tileTemplate, {1.0f, 2.0f}, &parent);
    EXPECT_EQ(tile.GetComponent<Tile>()->numberSeenInAwake, 7);
    EXPECT_EQ(tile.Parent(), &parent);
    // The position given is in world space: taken as an offset from the parent at (10, 0) it would
    // have been (11, 2).
    EXPECT_EQ(tile.Position(), (Vector3{1.0f, 2.0f}));
}

TEST_F(WorldTest, FindFirstReturnsTheEarliestActiveComponentUnlessInactiveOnesAreAsked) {
    struct Marker : Engine::Component {};
    SceneObject& hidden = world.CreateObject("hidden");
    Marker& hiddenMarker = hidden.AddComponent<Marker>();
    // The hidden marker is the earlier of the two, so a plain search has to pass over it to reach
    // the shown one.
    hidden.SetActive(false);
    SceneObject& shown = world.CreateObject("shown");
    Marker& shownMarker = shown.AddComponent<Marker>();

    EXPECT_EQ(world.FindFirst<Marker>(), &shownMarker);
    EXPECT_EQ(world.FindFirst<Marker>(true), &hiddenMarker);
}

TEST_F(WorldTest, SearchesFollowComponentsAsTheyComeAndGoInCreationOrder) {
    struct Marker : Engine::Component {};
    struct SpecialMarker : Marker {};
    // An empty answer must not stick: the same search has to find the markers added below.
    EXPECT_TRUE(world.FindAll<Marker>().empty()) << "searched before there is any";
    SceneObject& first = world.CreateObject("first");
    SceneObject& second = world.CreateObject("second");
    SceneObject& third = world.CreateObject("third");
    // Added out of order: a search still walks the objects in the order they were created.
    Marker& onThird = third.AddComponent<Marker>();
    // Held as a Marker&, yet a search for either type finds it, because searches match derived
    // components as well.
    Marker& onFirst = first.AddComponent<SpecialMarker>();
    Marker& onSecond = second.AddComponent<Marker>();
    EXPECT_EQ(world.FindAll<Marker>(), (std::vector<Marker*>{&onFirst, &onSecond, &onThird}));
    EXPECT_EQ(world.FindAll<SpecialMarker>(), (std::vector<SpecialMarker*>{static_cast<SpecialMarker*>(&onFirst)}));

    world.Destroy(second);
    world.Step(OneFrame);
    SceneObject& fourth = world.CreateObject("fourth");
    Marker& onFourth = fourth.AddComponent<Marker>();
    Marker& alsoOnFirst = first.AddComponent<Marker>();
    // Objects come first in creation order, then the components within each object. That puts
    // alsoOnFirst second although it was added last, and the destroyed object's marker is gone.
    EXPECT_EQ(world.FindAll<Marker>(), (std::vector<Marker*>{&onFirst, &alsoOnFirst, &onThird, &onFourth}));

    first.SetActive(false);
    EXPECT_EQ(world.FindFirst<Marker>(), &onThird);
    EXPECT_EQ(world.FindAll<Marker>(), (std::vector<Marker*>{&onThird, &onFourth}));
    // The four are the two markers on the inactive first object and those on the third and fourth.
    EXPECT_EQ(world.FindAll<Marker>(true).size(), 4u);
}

TEST_F(WorldTest, StartRunsInCreationOrderAndWaitsUntilItsObjectIsActive) {
    SceneObject& first = world.CreateObject("first");
    SceneObject& hidden = world.CreateObject("hidden");
    SceneObject& last = world.CreateObject("last");
    AddJournal(first, "a");
    AddJournal(hidden, "b");
    AddJournal(last, "c");
    // It was active when its Journal was added, so it is awake already, but it goes inactive
    // before any step and its Start is still owed.
    hidden.SetActive(false);
    world.Step(OneFrame);
    TakeJournal();

    world.Step(OneFrame);
    EXPECT_EQ(TakeJournal(), (Entries{"a.Update", "c.Update"}));
    hidden.SetActive(true);
    world.Step(OneFrame);
    // OnEnable comes from SetActive itself and the owed Start from the step. The update then takes
    // its place between a and c by creation order, not by when it started.
    EXPECT_EQ(TakeJournal(), (Entries{"b.OnEnable", "b.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndRebuildsEverythingElseAtTheEndOfTheFrame) {
    int menuBuilds = 0;
    world.RegisterScene("Menu", [&](World& target) {
        ++menuBuilds;
        AddJournal(target.CreateObject("menu"), "menu");
    });
    world.LoadScene("Menu");
    world.Step(OneFrame);
    Ref<SceneObject> oldMenu = world.FindObject("menu");
    Ref<SceneObject> audio = world.CreateObject("audio");
    // The mark is put on the parent alone; the "source" object created under it survives the load
    // along with it.
    world.DontDestroyOnLoad(*audio);
    Ref<SceneObject> audioChild = world.CreateObject("source", audio.Get());
    TakeJournal();

    // Loading the scene that is already active is a full reload: the old menu goes and the builder
    // runs a second time.
    world.LoadScene("Menu");
    EXPECT_TRUE(oldMenu) << "the load waits for the end of the frame";
    world.Step(OneFrame);

    EXPECT_FALSE(oldMenu);
    EXPECT_TRUE(audio);
    EXPECT_TRUE(audioChild);
    EXPECT_NE(world.FindObject("menu"), nullptr);
    EXPECT_EQ(menuBuilds, 2);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    // The old menu gets its whole frame first, including its Start. It is then torn down before
    // the new one is built, whose own Start waits for the next step.
    EXPECT_EQ(TakeJournal(), (Entries{"menu.Start", "menu.Update", "menu.OnDisable", "menu.OnDestroy", "menu.Awake",
                                      "menu.OnEnable"}));
}

TEST_F(WorldTest, LoadingAnUnknownSceneIsRefusedAndTheCurrentSceneStays) {
    world.RegisterScene("Game", [](World& target) { target.CreateObject("board"); });
    world.LoadScene("Game");
    world.Step(OneFrame);
    // An unregistered name throws nothing and leaves no load waiting, so the step after it changes
    // nothing.
    world.LoadScene("Nowhere");
    world.Step(OneFrame);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_NE(world.FindObject("board"), nullptr);
}

TEST_F(WorldTest, MainThreadTasksRunBeforeUpdateInTheNextFrame) {
    SceneObject& object = world.CreateObject("object");
    AddJournal(object, "a");
    // Uses up the Start, so that the next frame has just the task and the update to record.
    world.Step(OneFrame);
    TakeJournal();
    world.Tasks().Post([this] { journal.push_back("task"); });
    world.Step(OneFrame);
    EXPECT_EQ(TakeJournal(), (Entries{"task", "a.Update"}));
}

TEST_F(WorldTest, DestroyingTheWorldDisablesEveryComponentSoNoListenerIsLeftBehind) {
    int subscriptions = 0;
    {
        // Lives in its own block so that its destructor runs at the closing brace, before the
        // checks below.
        World local;
        SceneObject& object = local.CreateObject("object");
        subscriptions = 0;
        Journal& component = object.AddComponent<Journal>(journal, "a");
        EXPECT_EQ(component.subscriptions, 1);
        struct Counter : Engine::Component {
            // Points at an int outside the world, because a count kept in the component would be
            // gone by the time it is checked.
            int* count;
            explicit Counter(int* target) : count(target) {}
            void OnEnable() override { ++*count; }
            void OnDisable() override { --*count; }
        };
        object.AddComponent<Counter>(&subscriptions);
        EXPECT_EQ(subscriptions, 1);
    }
    EXPECT_EQ(subscriptions, 0);
    // The inner world became the current one while it lived, and its destruction has to hand that
    // place back.
    EXPECT_EQ(&World::Current(), &world) << "the outer world is current again";
}

}  // namespace

namespace {

// A slice of a level's game time: a routine that wakes after a wait, a tween that moves an object, a
// component that adds up its frame times, and an interface tween that must go on during a pause.
class Stopwatch : public Engine::Component {
public:
    float counted = 0.0f;
    // Negative until the routine wakes, so a test can tell that the wait has not ended.
    double wokeAt = -1.0;

    Engine::Routine WakeAfter(float seconds) {
        co_await Engine::Wait(seconds);
        wokeAt = GetWorld().GetClock().Time();
    }

protected:
    // Sums the deltas the component really receives, which would show a pause leaking into its
    // updates even if the clock looked right.
    void Update() override { counted += GetWorld().GetClock().DeltaTime(); }
};

struct TimedScene {
    World world;
    SceneObject* mover = nullptr;
    SceneObject* badge = nullptr;
    Stopwatch* watch = nullptr;

    // Starts all the timed work at time zero, so two scenes differ only in how they are stepped
    // afterwards.
    TimedScene() {
        mover = &world.CreateObject("mover");
        badge = &world.CreateObject("badge");
        watch = &world.CreateObject("watch").AddComponent<Stopwatch>();
        watch->StartRoutine(watch->WakeAfter(0.5f));
        Engine::Tween::MoveTo(*mover, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Engine::Tween::Ease::Linear);
        // This tween goes on during a pause, unlike the mover's, which follows game time.
        Engine::Tween::ScaleTo(*badge, 2.0f, 1.0f).SetEase(Engine::Tween::Ease::Linear).SetRunWhilePaused();
    }
    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) world.Step(OneFrame);
    }
};

TEST(WorldPauseTest, APauseStopsGameTimeAndResumingGoesOnExactlyWhereItStopped) {
    TimedScene paused;
    // Twelve frames are 0.2 s, so the wait of 0.5 s and both tweens of 1 s are still under way
    // when the pause begins.
    paused.Run(12);
    paused.world.SetGamePaused(true);
    const double timeAtPause = paused.world.GetClock().Time();
    const float moverAtPause = paused.mover->Position().x;
    // About 2 s, longer than what is left of the wait and of both tweens, so anything that ignored
    // the pause would have finished.
    paused.Run(121);

    EXPECT_DOUBLE_EQ(paused.world.GetClock().Time(), timeAtPause);
    EXPECT_FLOAT_EQ(paused.mover->Position().x, moverAtPause);
    EXPECT_LT(paused.watch->wokeAt, 0.0) << "a routine's wait does not run out during a pause";
    EXPECT_FLOAT_EQ(paused.badge->LocalScale().x, 2.0f) << "an interface tween plays on";
    // Real time counts the paused frames as well: 12 + 121 = 133.
    EXPECT_NEAR(paused.world.GetClock().RealTime(), 133 * OneFrame, 1e-4);

    paused.world.SetGamePaused(false);
    paused.Run(31);

    TimedScene straight;
    // The paused scene had 12 + 31 = 43 frames of game time. At about 0.717 s the wait has ended
    // while the mover is still on its way, so its position would show a difference in timing.
    straight.Run(43);
    EXPECT_DOUBLE_EQ(paused.world.GetClock().Time(), straight.world.GetClock().Time());
    EXPECT_FLOAT_EQ(paused.mover->Position().x, straight.mover->Position().x);
    EXPECT_FLOAT_EQ(paused.watch->counted, straight.watch->counted);
    EXPECT_DOUBLE_EQ(paused.watch->wokeAt, straight.watch->wokeAt);
    EXPECT_GT(paused.watch->wokeAt, 0.0);
}

TEST(WorldPauseTest, LoadingASceneEndsThePauseAndAQuitRequestIsKept) {
    World world;
    world.RegisterScene("Next", [](World& target) { target.CreateObject("next"); });
    world.SetGamePaused(true);
    world.Step(OneFrame);
    EXPECT_TRUE(world.IsGamePaused());
    // The world is still paused here, so the step below shows both that a load goes through during
    // a pause and that it ends it.
    world.LoadScene("Next");
    world.Step(OneFrame);
    EXPECT_FALSE(world.IsGamePaused());

    EXPECT_FALSE(world.IsQuitRequested());
    world.RequestQuit();
    EXPECT_TRUE(world.IsQuitRequested());
}

}  // namespace
