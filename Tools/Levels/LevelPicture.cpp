/*
 * Draws one level to RGBA pixels by running it through the replay command and drawing the world
 * from the callback. The frame is built once and used by each Draw. An empty result means failure,
 * with the reason in `problem`: the command's own errors, or a general line when the command
 * succeeded but left no pixels.
 */
#include "LevelPicture.h"

#include <sstream>

#include "App/ReplayCommand.h"
#include "Engine/Core/World.h"

namespace Tools::Levels {

LevelPicture::LevelPicture(int width, int height) : frame(width, height) {}

std::vector<std::uint8_t> LevelPicture::Draw(const nlohmann::ordered_json& level, std::string& problem) {
    App::ReplayOptions replay;
    replay.levelJson = level.dump();
    std::vector<std::uint8_t> pixels;
    std::ostringstream turns;
    std::ostringstream errors;
    const int status = App::ReplayCommand::Run(replay, turns, errors, [&](Engine::World& world) {
        world.SetScreenSize(frame.Width(), frame.Height());
        if (frame.Draw(world)) pixels = frame.RgbaPixels();
    });
    if (status != 0) {
        problem = errors.str();
        while (!problem.empty() && problem.back() == '\n') problem.pop_back();
        return {};
    }
    if (pixels.empty()) problem = "the level could not be drawn";
    return pixels;
}

}  // namespace Tools::Levels
