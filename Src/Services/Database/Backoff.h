#pragma once

#include <chrono>

namespace Services::Database {

// How long a listener waits before it connects again: the first wait, doubled after every failure in
// a row, never more than the longest. A server's "retry:" time replaces the first wait.
class Backoff {
public:
    using Milliseconds = std::chrono::milliseconds;

    static constexpr Milliseconds DefaultFirst{1000};
    static constexpr Milliseconds DefaultLongest{60000};

    explicit Backoff(Milliseconds first = DefaultFirst, Milliseconds longest = DefaultLongest);

    // The wait before the next attempt; the one after it will be twice as long.
    Milliseconds NextDelay();
    // A connection worked: the next failure waits the first time again.
    void Succeeded();
    void SetFirst(Milliseconds first);

private:
    Milliseconds Clamp(Milliseconds delay) const;

    Milliseconds first{0};
    Milliseconds longest;
    Milliseconds next{0};
};

}  // namespace Services::Database
