#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Services/Database/ChangePacer.h"

namespace Services::Database {
namespace {

using Ms = std::chrono::milliseconds;
using Step = ChangePacer::Step;

const ChangePacer::TimePoint Start{std::chrono::hours(5)};

// One thing that happens to the pacer at a moment: `changes` arriving, or, with none, a look at
// whether gathered changes are due. A Deliver step (or a due look) is followed by the delivery.
struct Moment {
    long at;  // milliseconds after Start
    std::size_t changes;
    Step step;  // for a look: Deliver when due, else Hold
};

struct Case {
    const char* name;
    std::vector<Moment> moments;
};

TEST(ChangePacerTest, HandsOnAtOnceAfterAQuietSpellGathersWithinTheGapAndDropsAFlood) {
    const ChangePacer::Limits limits{Ms(1000), 100, Ms(5000)};
    const Case cases[] = {
        {"the first change goes out at once, and so does one after a quiet second",
         {{0, 1, Step::Deliver}, {1000, 1, Step::Deliver}, {5000, 3, Step::Deliver}}},
        {"changes within the gap are gathered and go out when it has passed, not before",
         {{0, 1, Step::Deliver}, {10, 1, Step::Hold}, {500, 2, Step::Hold}, {999, 0, Step::Hold},
          {1000, 0, Step::Deliver}, {1001, 0, Step::Hold}}},
        {"a look with nothing gathered finds nothing due", {{0, 0, Step::Hold}, {3000, 0, Step::Hold}}},
        {"the limit itself is no flood; one change past it within the window is",
         {{0, 60, Step::Deliver}, {4999, 40, Step::Deliver}, {4999, 1, Step::Flood}}},
        {"a new window starts the count again",
         {{0, 100, Step::Deliver}, {5000, 100, Step::Deliver}, {10000, 100, Step::Deliver}}},
        {"one chunk of more changes than the limit is a flood", {{0, 101, Step::Flood}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangePacer pacer(limits);
        for (const Moment& moment : c.moments) {
            SCOPED_TRACE(moment.at);
            const auto now = Start + Ms(moment.at);
            Step step = Step::Hold;
            if (moment.changes > 0) {
                step = pacer.Changed(now, moment.changes);
            } else if (pacer.Due(now)) {
                step = Step::Deliver;
            }
            EXPECT_EQ(step, moment.step);
            if (step == Step::Deliver) pacer.Delivered(now);
        }
    }
}

TEST(ChangePacerTest, ANewConnectionForgetsTheCountAndWhatWasGatheredButKeepsTheGap) {
    ChangePacer pacer({Ms(1000), 100, Ms(5000)});
    ASSERT_EQ(pacer.Changed(Start, 90), Step::Deliver);
    pacer.Delivered(Start);
    ASSERT_EQ(pacer.Changed(Start + Ms(10), 5), Step::Hold);
    EXPECT_TRUE(pacer.Gathered());
    pacer.Restart();
    EXPECT_FALSE(pacer.Gathered());
    EXPECT_FALSE(pacer.Due(Start + Ms(2000)));
    // 90 more would have been a flood on the old count; the gap since the last value still holds.
    EXPECT_EQ(pacer.Changed(Start + Ms(20), 90), Step::Hold);
    EXPECT_TRUE(pacer.Due(Start + Ms(1000)));
}

}  // namespace
}  // namespace Services::Database
