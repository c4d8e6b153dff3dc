/*
 * Pins down the order and duplicate rules of BusEvent, and what happens when handlers change or
 * raise events during a raise. Handlers append their names to one shared log, and tests compare
 * that log with the expected call order. RaiseAndCollect covers a single raise at a time, while
 * the nested case raises directly and reads the log itself. Helper classes act from inside a
 * handler to edit the list or to raise again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Framework/Main/BusEvent.h"

namespace Src::Framework::Main {
namespace {

using Log = std::vector<std::string>;

// Free functions cannot carry state, so they write to one log shared by the whole suite.
Log sharedLog;

void FreeHandler() { sharedLog.push_back("free"); }
void OtherFreeHandler() { sharedLog.push_back("other free"); }

class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}

    void OnEvent() { sharedLog.push_back(name); }
    void OnOtherEvent() { sharedLog.push_back(name + ".other"); }

private:
    std::string name;
};

class BaseListener {
public:
    void OnEvent() { sharedLog.push_back("base"); }
};

class DerivedListener : public BaseListener {};

class BusEventTest : public ::testing::Test {
protected:
    // The log is a global that outlives each test, so entries from the test before must be
    // dropped.
    void SetUp() override { sharedLog.clear(); }

    Log RaiseAndCollect() {
        // Clearing here keeps two raises in one test apart: the result holds the calls of this
        // raise alone.
        sharedLog.clear();
        event.Raise();
        return sharedLog;
    }

    BusEvent<> event;
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(BusEventTest, CallsHandlersInTheOrderTheyWereAdded) {
    event.Add(&b, &Listener::OnEvent);
    event.Add(FreeHandler);
    event.Add(&a, &Listener::OnEvent);
    event.Add(&a, &Listener::OnOtherEvent);
    EXPECT_EQ(RaiseAndCollect(), (Log{"b", "free", "a", "a.other"}));
}

TEST_F(BusEventTest, HandlerAddedTwiceIsCalledTwice) {
    event.Add(&a, &Listener::OnEvent);
    event.Add(FreeHandler);
    event.Add(&a, &Listener::OnEvent);
    event.Add(FreeHandler);
    EXPECT_EQ(event.Count(), 4u);
    EXPECT_EQ(RaiseAndCollect(), (Log{"a", "free", "a", "free"}));
}

// The list starts as a, b, a, free, b, free. Removing a drops its second entry and removing the
// free function drops the final one, which leaves a, b, free, b. Taking the first match instead
// would give a different order.
TEST_F(BusEventTest, RemoveTakesBackTheLastMatchingEntry) {
    event.Add(&a, &Listener::OnEvent);
    event.Add(&b, &Listener::OnEvent);
    event.Add(&a, &Listener::OnEvent);
    event.Add(FreeHandler);
    event.Add(&b, &Listener::OnEvent);
    event.Add(FreeHandler);

    event.Remove(&a, &Listener::OnEvent);
    event.Remove(FreeHandler);
    EXPECT_EQ(RaiseAndCollect(), (Log{"a", "b", "free", "b"}));
}

TEST_F(BusEventTest, RemovingAHandlerThatIsNotThereChangesNothing) {
    Listener stranger{"stranger"};
    struct AbsentCase {
        const char* name;
        // A plain function pointer, which lambdas convert to only without captures; that is why
        // the event and both listeners come in as parameters.
        void (*remove)(BusEvent<>& event, Listener& a, Listener& stranger);
    };
    const AbsentCase cases[] = {
        {"same method, other object",
         [](BusEvent<>& e, Listener&, Listener& s) { e.Remove(&s, &Listener::OnEvent); }},
        {"same object, other method",
         [](BusEvent<>& e, Listener& a, Listener&) { e.Remove(&a, &Listener::OnOtherEvent); }},
        {"free function never added", [](BusEvent<>& e, Listener&, Listener&) { e.Remove(OtherFreeHandler); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's event is shared by the cases, so each starts again from the same three
        // handlers.
        event.Clear();
        event.Add(&a, &Listener::OnEvent);
        event.Add(FreeHandler);
        event.Add(&b, &Listener::OnEvent);
        c.remove(event, a, stranger);
        EXPECT_EQ(event.Count(), 3u);
        EXPECT_EQ(RaiseAndCollect(), (Log{"a", "free", "b"}));
    }
}

TEST_F(BusEventTest, RemovingFromAnEmptyEventLeavesItEmpty) {
    event.Remove(&a, &Listener::OnEvent);
    event.Remove(FreeHandler);
    EXPECT_TRUE(event.Empty());
    EXPECT_TRUE(RaiseAndCollect().empty());
}

// Removal closes the gap and adding appends, so a, b, free becomes b, free and then b, free, a;
// the old place is not kept.
TEST_F(BusEventTest, HandlerRemovedAndAddedAgainMovesToTheEnd) {
    event.Add(&a, &Listener::OnEvent);
    event.Add(&b, &Listener::OnEvent);
    event.Add(FreeHandler);

    event.Remove(&a, &Listener::OnEvent);
    event.Add(&a, &Listener::OnEvent);
    EXPECT_EQ(RaiseAndCollect(), (Log{"b", "free", "a"}));
}

TEST_F(BusEventTest, SameMethodOnTwoObjectsIsTwoHandlers) {
    event.Add(&a, &Listener::OnEvent);
    event.Add(&b, &Listener::OnEvent);
    EXPECT_EQ(RaiseAndCollect(), (Log{"a", "b"}));

    event.Remove(&a, &Listener::OnEvent);
    EXPECT_EQ(RaiseAndCollect(), (Log{"b"}));
}

TEST_F(BusEventTest, InheritedMethodIsAddedAndRemovedThroughTheDerivedObject) {
    DerivedListener derived;
    event.Add(&derived, &BaseListener::OnEvent);
    EXPECT_EQ(RaiseAndCollect(), (Log{"base"}));

    // OnEvent is declared in the base, so this expression has the type of a BaseListener member
    // pointer, the same as in the Add above. Both spellings must find one entry.
    event.Remove(&derived, &DerivedListener::OnEvent);
    EXPECT_TRUE(event.Empty());
}

// A handler that changes the list of the event it is called from.
class Editor {
public:
    // Keeps references only, so the event and the other listener must outlive the editor.
    Editor(BusEvent<>& event, Listener& other) : event(event), other(other) {}

    void AddOther() {
        sharedLog.push_back("add other");
        event.Add(&other, &Listener::OnEvent);
    }

    void RemoveOther() {
        sharedLog.push_back("remove other");
        event.Remove(&other, &Listener::OnEvent);
    }

    void RemoveSelf() {
        sharedLog.push_back("remove self");
        event.Remove(this, &Editor::RemoveSelf);
    }

private:
    BusEvent<>& event;
    Listener& other;
};

// A raise works through the handlers present when it began. The first one adds b without calling
// it; the second calls that b once and adds another, so the count ends at editor, a, b, b.
TEST_F(BusEventTest, HandlerAddedDuringARaiseIsCalledFromTheNextRaiseOn) {
    Editor editor(event, b);
    event.Add(&editor, &Editor::AddOther);
    event.Add(&a, &Listener::OnEvent);

    EXPECT_EQ(RaiseAndCollect(), (Log{"add other", "a"}));
    EXPECT_EQ(RaiseAndCollect(), (Log{"add other", "a", "b"}));
    EXPECT_EQ(event.Count(), 4u);
}

// Both removals take effect only after the running raise: b and the editor's own second entry
// still get their turn. The next raise finds just RemoveOther and a, and removing the absent b
// again does nothing.
TEST_F(BusEventTest, HandlerRemovedDuringARaiseIsStillCalledInThatRaise) {
    Editor editor(event, b);
    event.Add(&editor, &Editor::RemoveOther);
    event.Add(&b, &Listener::OnEvent);
    event.Add(&editor, &Editor::RemoveSelf);
    event.Add(&a, &Listener::OnEvent);

    EXPECT_EQ(RaiseAndCollect(), (Log{"remove other", "b", "remove self", "a"}));
    EXPECT_EQ(RaiseAndCollect(), (Log{"remove other", "a"}));
}

TEST_F(BusEventTest, ClearRemovesEveryHandler) {
    event.Add(&a, &Listener::OnEvent);
    event.Add(FreeHandler);
    event.Clear();
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_TRUE(RaiseAndCollect().empty());
}

// Raises events from inside a handler: another event, and the same one once more.
class Relay {
public:
    Relay(BusEvent<int>& outer, BusEvent<>& inner) : outer(outer), inner(inner) {}

    void OnOuter(int depth) {
        sharedLog.push_back("outer " + std::to_string(depth));
        inner.Raise();
        // Each nested raise passes a depth one lower, so the recursion ends at 0.
        if (depth > 0) {
            outer.Raise(depth - 1);
        }
        sharedLog.push_back("outer " + std::to_string(depth) + " done");
    }

private:
    BusEvent<int>& outer;
    BusEvent<>& inner;
};

// Raises are carried out at once and not queued. Depth 1 logs its start, lets a run through the
// inner event, then goes through the whole of depth 0 before logging that it is done.
TEST_F(BusEventTest, NestedRaisesRunInsideTheOuterRaise) {
    BusEvent<int> outer;
    Relay relay(outer, event);
    outer.Add(&relay, &Relay::OnOuter);
    event.Add(&a, &Listener::OnEvent);

    outer.Raise(1);
    const Log expected{"outer 1", "a", "outer 0", "a", "outer 0 done", "outer 1 done"};
    EXPECT_EQ(sharedLog, expected);
}

}  // namespace
}  // namespace Src::Framework::Main
