#pragma once

#include <functional>
#include <iosfwd>

#include "Session/LevelReplay.h"

namespace Engine {
class World;
}

namespace App {

using ReplayOptions = Session::ReplayOptions;

// `tenshot replay`: plays one level headless with the given shots and prints a JSON line per turn and
// one with the result, in a scratch data folder removed afterwards; with `events`, the bus's events and
// the turns' scripts too. Returns the exit status: 0, 2 for a
// bad level or shot list, 1 for anything else.
class ReplayCommand {
public:
    static int Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors);
    // The same, then `atEnd` sees the world as the replay left it (for a screenshot, say).
    static int Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors,
                   const std::function<void(Engine::World&)>& atEnd);
};

}  // namespace App
