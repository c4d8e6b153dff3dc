#pragma once

#include <chrono>
#include <cstddef>

namespace Services::Database {

// Paces what one change stream hands on, so that however fast a server sends, the game pays a fixed,
// small price. The first change after a quiet spell goes out at once; the changes that follow within
// `gap` of it are gathered into one value that goes out when the gap has passed. More than
// `floodLimit` changes within one `floodWindow` (windows follow each other from the first change
// counted) is a flood, which no database of levels ever sends: the listener drops that stream.
// Times are given by the caller, so the rule is the same on any machine.
class ChangePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Milliseconds = std::chrono::milliseconds;

    struct Limits {
        Milliseconds gap{1000};
        std::size_t floodLimit = 5000;
        Milliseconds floodWindow{5000};
    };

    enum class Step {
        Hold,     // gathered: the value goes out when Due says so
        Deliver,  // hand the value on now
        Flood,    // drop the stream
    };

    explicit ChangePacer(Limits limits) : limits(limits) {}

    // `changes` changes arrived at `now`.
    Step Changed(TimePoint now, std::size_t changes);
    // Whether gathered changes are due to go out at `now`.
    bool Due(TimePoint now) const;
    // Whether changes are gathered that have not gone out yet.
    bool Gathered() const { return holding; }
    // The value went out at `now`.
    void Delivered(TimePoint now);
    // A new connection: nothing gathered, nothing counted. The gap since the last value handed on
    // still holds, so reconnecting does not hand on more often either.
    void Restart();

private:
    Limits limits;
    bool holding = false;
    bool deliveredBefore = false;
    TimePoint lastDelivery{};
    bool counting = false;
    TimePoint windowStart{};
    std::size_t windowChanges = 0;
};

}  // namespace Services::Database
