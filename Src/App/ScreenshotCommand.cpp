#include "App/ScreenshotCommand.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "App/ReplayCommand.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Scenes/BuiltInLevels.h"

namespace App {

namespace {

std::string FirstBuiltInLevel() {
    const nlohmann::json levels = nlohmann::json::parse(Scenes::BuiltInLevels::Text(), nullptr, false);
    if (levels.is_discarded() || !levels.contains("levels") || levels["levels"].empty()) return "";
    return levels["levels"][0].dump();
}

// Below the board, where a thumb aims from.
constexpr float AimHeight = -4.9f;
// Long enough for the beam and the ghost to have faded in.
constexpr int AimFrames = 30;

}  // namespace

void ScreenshotCommand::HoldAim(Engine::World& world, int column) {
    const auto* camera = world.FindFirst<Engine::Render::Camera>();
    if (camera == nullptr) return;
    const Engine::Vector3 point = camera->WorldToScreen(
        {Src::Framework::GameBoard::BoardGeometry::ColumnX(column), AimHeight, 0.0f}, world.ScreenWidth(),
        world.ScreenHeight());
    Engine::Input::PointerState pointer;
    pointer.held = true;
    pointer.x = point.x;
    pointer.y = point.y;
    for (int frame = 0; frame < AimFrames; ++frame) {
        pointer.pressedThisFrame = frame == 0;
        world.SetPointer(pointer);
        world.Step(1.0f / 60.0f);
    }
}

int ScreenshotCommand::Run(const ScreenshotOptions& options, std::ostream& errors) {
    ReplayOptions replay;
    replay.levelJson = options.levelJson.value_or(FirstBuiltInLevel());
    replay.shots = options.shots;
    replay.commandName = "tenshot screenshot";
    Engine::Platform::Sdl::OffscreenFrame frame(options.width, options.height);
    if (!frame.IsReady()) {
        errors << "tenshot screenshot: no off-screen surface could be made\n";
        return 1;
    }
    bool saved = false;
    std::ostringstream turns;
    const int status = ReplayCommand::Run(replay, turns, errors, [&](Engine::World& world) {
        world.SetScreenSize(options.width, options.height);
        if (options.aimColumn) HoldAim(world, *options.aimColumn);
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
