#include "App/ScreenshotCommand.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "App/ReplayCommand.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Scenes/BuiltInLevels.h"

namespace App {

namespace {

std::string FirstBuiltInLevel() {
    const nlohmann::json levels = nlohmann::json::parse(Scenes::BuiltInLevels::Text(), nullptr, false);
    if (levels.is_discarded() || !levels.contains("levels") || levels["levels"].empty()) return "";
    return levels["levels"][0].dump();
}

}  // namespace

int ScreenshotCommand::Run(const ScreenshotOptions& options, std::ostream& errors) {
    ReplayOptions replay;
    replay.levelJson = options.levelJson.value_or(FirstBuiltInLevel());
    replay.shots = options.shots;
    Engine::Platform::Sdl::OffscreenFrame frame(options.width, options.height);
    if (!frame.IsReady()) {
        errors << "tenshot screenshot: no off-screen surface could be made\n";
        return 1;
    }
    bool saved = false;
    std::ostringstream turns;
    const int status = ReplayCommand::Run(replay, turns, errors, [&](Engine::World& world) {
        world.SetScreenSize(options.width, options.height);
        saved = frame.Draw(world) && frame.SavePng(options.outputPath);
    });
    if (status != 0) return status;
    if (!saved) {
        errors << "tenshot screenshot: cannot write " << options.outputPath << "\n";
        return 1;
    }
    return 0;
}

}  // namespace App
