#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "Framework/GameBoard/Rules/Board.h"
#include "Session/ReplayDriver.h"

namespace Engine {
class World;
}

namespace Session {

struct ReplayOptions {
    std::string levelJson;                 // one level in the level-list format
    std::string shots;                     // comma-separated column indices
    // Only checked to be a readable folder: the replay plays in a scratch folder of its own.
    std::optional<std::string> dataDirectory;
    std::uint32_t seed = 1;
    // "MIN" or "MIN,MAX": how many milliseconds each frame lasts (default 1000/60); MIN,MAX draws each
    // frame's time evenly from that range with `seed`.
    std::string frameMs;
    // For the replay command: also prints every event of the game's bus as it is raised, and each
    // turn's script of steps before its shot.
    bool events = false;
    // Names the command in error lines: a screenshot replays too.
    std::string commandName = "tenshot replay";
    // Runs once the data folder is in use and before the level starts: a screenshot sets the
    // player's preferences here.
    std::function<void()> beforeStart;
};

// A shot about to be fired, once the game is ready for it.
struct ReplayShot {
    int turn = 0;
    int column = 0;
    int number = 0;
    Src::Framework::GameBoard::Rules::Board board;  // as the rules see it
    int multiplier = 1;                              // the level's score multiplier
};

// What a replay tells whoever watches it, each as it happens.
struct ReplayWatchers {
    // Sees the world once the level is stored and before the game scene loads, so a listener on the
    // game's bus made here hears each event before the scene's own handlers. What it returns lives
    // until the replay ends, and goes before the world does.
    std::function<std::shared_ptr<void>(Engine::World&)> beforePlay;
    std::function<void(const ReplayShot&)> shot;
    std::function<void(const ReplayTurn&)> turn;
    std::function<void(const ReplayResult&)> result;
    // Sees the world as the replay left it (to draw it, say). With it, the shot list may be empty: the
    // level is then seen before any shot.
    std::function<void(Engine::World&)> atEnd;
};

// One level played headless in the real game scene with scripted shots, in a scratch data folder
// removed afterwards, so a player's progress and level list are never read or written. The replay
// command prints it, the screenshot and the level designers' pictures draw it.
class LevelReplay {
public:
    // Returns the exit status: 0, 2 for a bad level, shot list or frame time (one line on `errors`
    // saying what is wrong), 1 for anything else.
    static int Run(const ReplayOptions& options, std::ostream& errors, const ReplayWatchers& watchers);
};

}  // namespace Session
