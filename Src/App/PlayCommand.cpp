#include "App/PlayCommand.h"

#include <iostream>

#include "App/GameSession.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Platform/Sdl/SdlPlatform.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/GameScene.h"

namespace App {

namespace {

// The level files are made from the built-in levels on the first start.
void PrepareLevelFiles(Engine::World& world) {
    using Src::Framework::LoaderSystem::LevelLoader;
    Engine::SceneObject& object = world.CreateObject(LevelLoader::ObjectName);
    world.DontDestroyOnLoad(object);
    auto& loader = object.AddComponent<LevelLoader>();
    loader.PresetLevels = Scenes::BuiltInLevels::Load();
    loader.CreateFileIfNotExists();
}

}  // namespace

int PlayCommand::Run(const PlayOptions& options) {
    SessionOptions sessionOptions;
    if (!options.dataDirectory.empty()) sessionOptions.dataDirectory = options.dataDirectory;
    GameSession game(sessionOptions);
    Engine::Platform::Sdl::SdlPlatform platform(game.World());
    if (!platform.IsOpen()) {
        std::cerr << "tenshot: no window could be opened (is there a display?)\n";
        return 1;
    }
    PrepareLevelFiles(game.World());
    game.World().LoadScene(Scenes::GameScene::Name);
    Engine::Platform::FrameRunner(game.World(), platform).Run();
    return 0;
}

}  // namespace App
