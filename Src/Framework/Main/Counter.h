#pragma once

namespace Src::Framework::Main {

// Counts that come back from stored files (starts of the app, levels won). A file edited by hand may
// hold the largest int; one more must then stay there rather than wrap round to a negative count.
class Counter {
public:
    Counter() = delete;

    // `count` + 1, held at the largest int.
    static int Next(int count);
};

}  // namespace Src::Framework::Main
