#include "Services/Database/Backoff.h"

#include <algorithm>

namespace Services::Database {

Backoff::Backoff(Milliseconds first, Milliseconds longest) : longest(std::max(longest, Milliseconds(0))) {
    SetFirst(first);
}

Backoff::Milliseconds Backoff::NextDelay() {
    const Milliseconds delay = next;
    // A first wait of zero would never grow, so doubling starts from at least one millisecond.
    next = Clamp(std::max(next, Milliseconds(1)) * 2);
    return delay;
}

void Backoff::Succeeded() { next = first; }

void Backoff::SetFirst(Milliseconds newFirst) {
    first = Clamp(newFirst);
    next = first;
}

Backoff::Milliseconds Backoff::Clamp(Milliseconds delay) const {
    return std::clamp(delay, Milliseconds(0), longest);
}

}  // namespace Services::Database
