// The game in a browser page. The page's script starts main(); the data folder is first filled from
// IndexedDB, then the menu opens and the browser calls one frame per display refresh.
#include <emscripten.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Platform/Web/BrowserStorage.h"
#include "Engine/Platform/Web/ScreenText.h"
#include "Engine/Platform/Web/WebPlatform.h"
#include "Framework/Main/AspectRatioFixer.h"
#include "Scenes/MenuScene.h"

namespace {

constexpr const char* DataFolder = "/tenshot";
// Shipped with the page, beside the level database, when the build was given one.
constexpr const char* PackagedConfiguration = "/share/tenshot/config.json";

struct Running {
    std::unique_ptr<Session::GameSession> game;
    std::unique_ptr<Engine::Platform::Web::WebPlatform> platform;
    std::unique_ptr<Engine::Platform::FrameRunner> runner;
};

Running* running = nullptr;

void RunOneFrame() {
    try {
        running->runner->RunFrame();
    } catch (const std::exception& error) {
        // The page stays as it is; the reason goes where a developer looks.
        emscripten_cancel_main_loop();
        std::cerr << "tenshot: the game stopped: " << error.what() << "\n";
    }
}

void StartGame() {
    try {
        Session::SessionOptions options;
        options.dataDirectory = DataFolder;
        running = new Running();
        running->game = std::make_unique<Session::GameSession>(options);
        // The page's own settings, then the player's config.json in the data folder, as on the desktop.
        Session::Configuration configuration;
        for (const std::filesystem::path& file :
             {std::filesystem::path(PackagedConfiguration), running->game->DataPath() / "config.json"}) {
            std::string problem;
            if (!configuration.MergeFile(file, problem)) Engine::Log::Error(problem + "; that file is left out");
        }
        running->game->Apply(configuration);
        // The page fills a tall phone screen: the world shows above and below the 9:14 picture, in
        // the board's colour, with the banner in the room above.
        Src::Framework::Main::AspectRatioFixer::SetShowMoreOnTallScreens(true);
        running->game->World().LoadScene(Scenes::MenuScene::Name);
        running->platform = std::make_unique<Engine::Platform::Web::WebPlatform>(running->game->World());
        if (!running->platform->IsOpen()) {
            std::cerr << "tenshot: this browser cannot draw the game (no WebGL or canvas)\n";
            return;
        }
        Engine::Platform::Web::ScreenText::SetWorld(&running->game->World());
        running->runner =
            std::make_unique<Engine::Platform::FrameRunner>(running->game->World(), *running->platform);
        // 0: one frame per display refresh, as the browser schedules them.
        emscripten_set_main_loop(RunOneFrame, 0, 0);
    } catch (const std::exception& error) {
        std::cerr << "tenshot: the game could not start: " << error.what() << "\n";
    }
}

}  // namespace

int main() {
    Engine::Platform::Web::BrowserStorage::Mount(DataFolder, &StartGame);
    return 0;
}
