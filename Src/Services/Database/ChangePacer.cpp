/*
 * Counts the changes in each window to spot a flood and holds them until Due allows a delivery,
 * which the caller must report through Delivered to start the next gap.
 */
#include "Services/Database/ChangePacer.h"

namespace Services::Database {

ChangePacer::Step ChangePacer::Changed(TimePoint now, std::size_t changes) {
    if (changes == 0) return Step::Hold;
    if (!counting || now - windowStart >= limits.floodWindow) {
        counting = true;
        windowStart = now;
        windowChanges = 0;
    }
    windowChanges += changes;
    // With the default limit, 5000 changes in a window still pass and 5001 are a flood.
    if (windowChanges > limits.floodLimit) return Step::Flood;
    holding = true;
    return Due(now) ? Step::Deliver : Step::Hold;
}

bool ChangePacer::Due(TimePoint now) const {
    return holding && (!deliveredBefore || now - lastDelivery >= limits.gap);
}

void ChangePacer::Delivered(TimePoint now) {
    holding = false;
    deliveredBefore = true;
    lastDelivery = now;
}

void ChangePacer::Restart() {
    holding = false;
    counting = false;
    windowChanges = 0;
}

}  // namespace Services::Database
