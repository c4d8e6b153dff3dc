/*
 * Checks the static fields and events that other code shares through BusSystem. Two tables drive
 * most of the tests: one pairs a shared field with the value it must start with, the other pairs
 * an event without arguments with the function that raises it. The starting values are copied
 * during static initialisation, before the fixture's first reset could hide a wrong one. Since
 * fields and handlers are static, the fixture resets the bus around each test so that nothing
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Framework/Main/BusSystem.h"
#include "Services/Database/DataSnapshot.h"

namespace Src::Framework::Main {
namespace {

using Services::Database::DataSnapshot;

using FieldPointer = std::variant<bool*, int*, float*, std::string*>;
using FieldValue = std::variant<bool, int, float, std::string>;

// The pointer reads the live static field, while the initial value is a copy to compare with. Both
// variants must hold matching types: variants with different alternatives are unequal, so an int 0
// would not match a float field that holds 0.0f.
struct SharedField {
    const char* name;
    FieldPointer field;
    FieldValue initial;
};

// This table must stay above valuesAtProcessStart, because objects in one source file are
// initialised in the order they are defined. The ad names are wrapped in std::string so that the
// variant surely holds a string and not a bool made from a character pointer.
const SharedField sharedFields[] = {
    {"IsLostByOutOfMove", &BusSystem::IsLostByOutOfMove, false},
    {"InterstitialShownTime", &BusSystem::InterstitialShownTime, 0.0f},
    {"InterstitialThresholdTime", &BusSystem::InterstitialThresholdTime, 40.0f},
    {"RewardedVideoShownTime", &BusSystem::RewardedVideoShownTime, 0.0f},
    {"RewardedVideoThresholdTime", &BusSystem::RewardedVideoThresholdTime, 20.0f},
    {"IsGameScene", &BusSystem::IsGameScene, false},
    {"IsAdsInitCompleted", &BusSystem::IsAdsInitCompleted, false},
    {"IsMenuFirstOpen", &BusSystem::IsMenuFirstOpen, true},
    {"IsAudioOn", &BusSystem::IsAudioOn, true},
    {"IsVibrationOn", &BusSystem::IsVibrationOn, true},
    {"totalLevelCount", &BusSystem::totalLevelCount, 0},
    {"lastWonLevel", &BusSystem::lastWonLevel, 0},
    {"currentLevelNum", &BusSystem::currentLevelNum, 0},
    {"banner_ad", &BusSystem::banner_ad, std::string("tenshot-banner")},
    {"interstitial_ad", &BusSystem::interstitial_ad, std::string("tenshot-interstitial")},
    {"rewarded_ad", &BusSystem::rewarded_ad, std::string("tenshot-rewarded")},
};

// Gives a copy in the alternative that matches the field's own type, so later changes to the field
// do not alter a value read earlier.
FieldValue Read(const FieldPointer& field) {
    return std::visit([](auto* value) { return FieldValue(*value); }, field);
}

// Moves a field away from its present value whatever its type, for example 40.0f to 47.0f, true to
// false, or a string to the same string with a suffix.
void Change(const FieldPointer& field) {
    std::visit(
        [](auto* value) {
            using Type = std::remove_pointer_t<decltype(value)>;
            // A bool needs its own branch: adding 7 to true converts back to true, so the field
            // would not change. The choice is made at compile time because negation does not
            // compile for a string.
            if constexpr (std::is_same_v<Type, bool>) {
                *value = !*value;
            } else if constexpr (std::is_same_v<Type, std::string>) {
                *value += "-changed";
            } else {
                *value += 7;
            }
        },
        field);
}

// The values come back in table order, so index i here belongs to sharedFields[i].
std::vector<FieldValue> ReadAllFields() {
    std::vector<FieldValue> values;
    for (const auto& shared : sharedFields) {
        values.push_back(Read(shared.field));
    }
    return values;
}

// Taken while the test binary loads, before any test (or fixture reset) has touched the bus,
// so it shows the values the game itself starts with.
const std::vector<FieldValue> valuesAtProcessStart = ReadAllFields();

class Counter {
public:
    void OnRaised() { ++count; }
    int Count() const { return count; }

private:
    int count = 0;
};

// Keeps each payload in order of arrival, so a test can check both the values and the order of the
// calls. One snapshot handler serves two events, and only the position in the list tells them
// apart.
class PayloadListener {
public:
    void OnGameEnd(bool isWin) { gameEnds.push_back(isWin); }
    void OnAddPoints(int pointAmount) { points.push_back(pointAmount); }
    void OnSnapshot(const DataSnapshot& snapshot) { snapshots.push_back(snapshot); }

    std::vector<bool> gameEnds;
    std::vector<int> points;
    std::vector<DataSnapshot> snapshots;
};

// Tests register pointers to their own local listeners. Those locals are gone when TearDown runs,
// so the reset there drops the handlers before a later raise could reach them.
class BusSystemTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }
};

TEST_F(BusSystemTest, FieldsStartWithTheirInitialValues) {
    // The loop below uses one index for both lists, so a difference in length has to end the test
    // first.
    ASSERT_EQ(valuesAtProcessStart.size(), std::size(sharedFields));
    for (std::size_t i = 0; i < valuesAtProcessStart.size(); ++i) {
        SCOPED_TRACE(sharedFields[i].name);
        EXPECT_EQ(valuesAtProcessStart[i], sharedFields[i].initial);
    }
}

TEST_F(BusSystemTest, ResetForTestsRestoresEveryFieldAndDropsHandlers) {
    // Without this step the fields could already hold their initial values, and a reset that did
    // nothing would pass.
    for (const auto& shared : sharedFields) {
        Change(shared.field);
    }
    Counter counter;
    // One event without a payload and one with an int payload stand in for the two kinds of
    // handler list.
    BusSystem::GameStartEvent.Add(&counter, &Counter::OnRaised);
    BusSystem::AddPointsEvent.Add([](int) {});

    BusSystem::ResetForTests();

    for (const auto& shared : sharedFields) {
        SCOPED_TRACE(shared.name);
        EXPECT_EQ(Read(shared.field), shared.initial);
    }
    EXPECT_TRUE(BusSystem::GameStartEvent.Empty());
    EXPECT_TRUE(BusSystem::AddPointsEvent.Empty());
}

// The raiser is a plain function pointer, which works because the raisers are callable without an
// object or arguments.
struct PlainEvent {
    const char* name;
    BusEvent<>* event;
    void (*raiser)();
};

// A new event without a payload gets its cross-check from a row here: the test below listens to
// all the rows while it raises each in turn.
const PlainEvent plainEvents[] = {
    {"VoteEvent", &BusSystem::VoteEvent, BusSystem::CallVote},
    {"CanBackendInitialize", &BusSystem::CanBackendInitialize, BusSystem::CallCanBackendInitialize},
    {"BootstrapperLoadedEvent", &BusSystem::BootstrapperLoadedEvent, BusSystem::CallBootstrapperLoadedEvent},
    {"BackendInitExceptionEvent", &BusSystem::BackendInitExceptionEvent,
     BusSystem::CallBackendInitExceptionEvent},
    {"BackendAdInitExceptionEvent", &BusSystem::BackendAdInitExceptionEvent,
     BusSystem::CallBackendAdInitExceptionEvent},
    {"GameLoadEvent", &BusSystem::GameLoadEvent, BusSystem::CallGameLoadEvent},
    {"GameReadyEvent", &BusSystem::GameReadyEvent, BusSystem::CallGameReadyEvent},
    {"GameStartEvent", &BusSystem::GameStartEvent, BusSystem::CallGameStartEvent},
    {"GameCheckEvent", &BusSystem::GameCheckEvent, BusSystem::CallGameCheckEvent},
    {"InputBlockEvent", &BusSystem::InputBlockEvent, BusSystem::CallInputBlockEvent},
    {"InputUnblockEvent", &BusSystem::InputUnblockEvent, BusSystem::CallInputUnblockEvent},
    {"BoardCheckEvent", &BusSystem::BoardCheckEvent, BusSystem::CallBoardCheckEvent},
    {"DecreaseMoveEvent", &BusSystem::DecreaseMoveEvent, BusSystem::CallDecreaseMoveEvent},
    {"CreatePlayerNumberEvent", &BusSystem::CreatePlayerNumberEvent, BusSystem::CallCreatePlayerNumberEvent},
    {"RewardUserEvent", &BusSystem::RewardUserEvent, BusSystem::CallRewardUserEvent},
    {"FailedRewardUserEvent", &BusSystem::FailedRewardUserEvent, BusSystem::CallFailedRewardUserEvent},
    {"AdStartEvent", &BusSystem::AdStartEvent, BusSystem::CallAdStartEvent},
    {"AdFinishedEvent", &BusSystem::AdFinishedEvent, BusSystem::CallAdFinishedEvent},
    {"NoNewLevelEvent", &BusSystem::NoNewLevelEvent, BusSystem::CallNoNewLevelEvent},
    {"NoInternetEvent", &BusSystem::NoInternetEvent, BusSystem::CallNoInternetEvent},
};

// Listens to the whole table in every round, so a raiser wired to the wrong event shows up twice:
// its own counter stays at 0 and another one reads 1.
TEST_F(BusSystemTest, EachRaiserRaisesOnlyItsOwnEvent) {
    for (std::size_t raised = 0; raised < std::size(plainEvents); ++raised) {
        SCOPED_TRACE(plainEvents[raised].name);
        // The previous round's counters have been destroyed, so their handlers must go before
        // anything is raised again.
        BusSystem::ResetForTests();
        // Sized in full up front, because the handlers keep the addresses of the elements and a
        // growing vector would move them.
        std::vector<Counter> counters(std::size(plainEvents));
        for (std::size_t i = 0; i < counters.size(); ++i) {
            plainEvents[i].event->Add(&counters[i], &Counter::OnRaised);
        }

        plainEvents[raised].raiser();

        for (std::size_t i = 0; i < counters.size(); ++i) {
            EXPECT_EQ(counters[i].Count(), i == raised ? 1 : 0) << plainEvents[i].name;
        }
    }
}

TEST_F(BusSystemTest, PayloadReachesTheHandler) {
    PayloadListener listener;
    BusSystem::GameEndEvent.Add(&listener, &PayloadListener::OnGameEnd);
    BusSystem::AddPointsEvent.Add(&listener, &PayloadListener::OnAddPoints);
    BusSystem::BackendInitDoneEvent.Add(&listener, &PayloadListener::OnSnapshot);
    BusSystem::BackendAdInitDoneEvent.Add(&listener, &PayloadListener::OnSnapshot);

    BusSystem::CallGameEndEvent(true);
    BusSystem::CallGameEndEvent(false);
    BusSystem::CallAddPointsEvent(250);
    // A negative amount must arrive unchanged, which shows that raising the event does not clamp
    // it.
    BusSystem::CallAddPointsEvent(-3);
    BusSystem::CallBackendInitDoneEvent(DataSnapshot("all_levels", "[{\"levelNo\":0}]"));
    BusSystem::CallBackendAdInitDoneEvent(DataSnapshot("ad_ids", "null"));

    EXPECT_EQ(listener.gameEnds, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.points, (std::vector<int>{250, -3}));
    // Stops here on a wrong count, since the checks below index into the list.
    ASSERT_EQ(listener.snapshots.size(), 2u);
    EXPECT_EQ(listener.snapshots[0].Key(), "all_levels");
    EXPECT_EQ(listener.snapshots[0].RawJson(), "[{\"levelNo\":0}]");
    EXPECT_EQ(listener.snapshots[1].Key(), "ad_ids");
    // A snapshot whose JSON is null is still delivered to the handler, but reports that its data
    // does not exist.
    EXPECT_FALSE(listener.snapshots[1].Exists());
}

TEST_F(BusSystemTest, RaisingBootstrapperLoadedWithoutHandlersChangesNothing) {
    // The fields are moved off their initial values first, so a raiser that put the initial values
    // back would be noticed too.
    for (const auto& shared : sharedFields) {
        Change(shared.field);
    }
    const auto before = ReadAllFields();

    BusSystem::CallBootstrapperLoadedEvent();

    EXPECT_TRUE(BusSystem::BootstrapperLoadedEvent.Empty());
    EXPECT_EQ(ReadAllFields(), before);
}

TEST_F(BusSystemTest, InputUnblockRaiserWorksAsAPlainCallback) {
    Counter counter;
    BusSystem::InputUnblockEvent.Add(&counter, &Counter::OnRaised);
    // The raiser is stored without a wrapper, so it has to stay callable with no arguments for
    // code that takes a completion callback.
    const std::function<void()> onPopInComplete = BusSystem::CallInputUnblockEvent;

    onPopInComplete();

    EXPECT_EQ(counter.Count(), 1);
}

}  // namespace
}  // namespace Src::Framework::Main
