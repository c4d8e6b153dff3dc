/*
 * Draws a level by replaying it with no shots and copying the pixels of one frame in the
 * end-of-replay callback, while the replay's world still exists.
 */
#include "Session/LevelPicture.h"

#include <sstream>

#include "Engine/Core/World.h"
#include "Session/LevelReplay.h"

namespace Session {

LevelPicture::LevelPicture(int width, int height) : frame(width, height) {}

std::vector<std::uint8_t> LevelPicture::Draw(const std::string& levelJson, std::string& problem) {
    ReplayOptions replay;
    replay.levelJson = levelJson;
    std::vector<std::uint8_t> pixels;
    std::ostringstream errors;
    ReplayWatchers watchers;
    watchers.atEnd = [&](Engine::World& world) {
        world.SetScreenSize(frame.Width(), frame.Height());
        if (frame.Draw(world)) pixels = frame.RgbaPixels();
    };
    if (LevelReplay::Run(replay, errors, watchers) != 0) {
        problem = errors.str();
        while (!problem.empty() && problem.back() == '\n') problem.pop_back();
        return {};
    }
    // The replay itself succeeded here, so empty pixels mean that the drawing gave nothing.
    if (pixels.empty()) problem = "the level could not be drawn";
    return pixels;
}

}  // namespace Session
