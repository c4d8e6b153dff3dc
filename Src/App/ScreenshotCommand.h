#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "App/ReplayCommand.h"

namespace Engine {
class World;
}

namespace App {

struct ScreenshotOptions {
    std::string outputPath;
    std::optional<std::string> levelJson;  // the first built-in level when empty
    std::string shots;                      // optional, as for replay
    int width = 540;
    int height = 840;
    std::optional<int> aimColumn;           // draw the aim (beam, ghost, highlight) over this column, 0 to 8
    // "game", "pause" (the pause panel open), "hint" (its Hint pressed: the lit column or its note) or "menu"
    std::string view = "game";
    bool colourBlind = false;               // the tiles in the colour-blind palette
    // Draw the menu's Levels screen instead, after winning this many built-in levels in the game itself.
    std::optional<int> levelsWon;
};

// `tenshot screenshot`: plays a level headless (with optional shots), then draws the game scene (or
// its pause panel, or the menu) off-screen with the game's own renderer and writes it as a PNG. Any
// panel the level ended with has popped in by then.
class ScreenshotCommand {
public:
    static int Run(const ScreenshotOptions& options, std::ostream& errors);
    // Holds the pointer below the column long enough for the beam and ghost to fade in, as a player
    // taking aim does, without letting go.
    static void HoldAim(Engine::World& world, int column);
    // Brings a played world to what the picture shows: its size, the view asked for, the aim.
    static void Prepare(Engine::World& world, const ScreenshotOptions& options);
    // The replay's settings for the options: the level, the shots and the palette.
    static ReplayOptions Replay(const ScreenshotOptions& options);

private:
    // The Levels screen in a scratch data folder: the built-in levels, the first `won` of them won
    // with the solver's shots, then the menu with the screen open.
    static int RunLevelsScreen(const ScreenshotOptions& options, std::ostream& errors);
};

}  // namespace App
