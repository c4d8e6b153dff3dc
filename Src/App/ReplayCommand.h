#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace App {

struct ReplayOptions {
    std::string levelJson;                 // one level in the level-list format
    std::string shots;                     // comma-separated column indices
    // Only checked to be a readable folder: the replay plays in a scratch folder of its own.
    std::optional<std::string> dataDirectory;
    std::uint32_t seed = 1;
    // "MIN" or "MIN,MAX": how many milliseconds each frame lasts (default 1000/60); MIN,MAX draws each
    // frame's time evenly from that range with `seed`.
    std::string frameMs;
    // Also prints every event of the game's bus as it is raised, and each turn's script of steps
    // before its shot.
    bool events = false;
    // Names the command in error lines: a screenshot replays too.
    std::string commandName = "tenshot replay";
    // Runs once the data folder is in use and before the level starts: a screenshot sets the
    // player's preferences here.
    std::function<void()> beforeStart;
};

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
