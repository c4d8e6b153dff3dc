#pragma once

#include <optional>
#include <string>

namespace App {

struct PlayOptions {
    std::string dataDirectory;  // empty: the per-user folder
    std::string configPath;     // empty: "config.json" in the data folder, if there is one
    std::string database;       // overrides the configuration: a file path or an http(s) address
    bool headless = false;      // no window: frames in real time on the headless platform
    float runForSeconds = 0.0f; // headless only: how long to run (0: until stopped)
    int exitAfterFrames = 0;    // stop after this many frames were shown (0: until stopped)
    std::optional<std::string> levelFileText;  // open straight on a level of this list (see LevelTryout)
    int levelPosition = 1;                     // which level of it, counted from 1
};

// `tenshot`: opens the window and plays; `tenshot --headless --run-for S` runs the same app without one.
class PlayCommand {
public:
    static int Run(const PlayOptions& options);
};

}  // namespace App
