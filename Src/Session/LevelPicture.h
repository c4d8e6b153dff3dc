#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Platform/Sdl/OffscreenFrame.h"

namespace Session {

// A level as the player first sees it: the game scene played headless up to the first shot and drawn
// off-screen by the game's own renderer, at the size asked for.
class LevelPicture {
public:
    LevelPicture(int width, int height);

    int Width() const { return frame.Width(); }
    int Height() const { return frame.Height(); }

    // Red, green, blue and alpha bytes, row by row, of one level in the level-list format; empty when
    // the game cannot play the level, with the game's own words in `problem`.
    std::vector<std::uint8_t> Draw(const std::string& levelJson, std::string& problem);

private:
    Engine::Platform::Sdl::OffscreenFrame frame;
};

}  // namespace Session
