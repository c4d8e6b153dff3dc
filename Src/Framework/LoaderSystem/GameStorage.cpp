/*
 * Hands out the folder of the level files: the one plugged in, which is only borrowed, or else a
 * fallback built once and owned here.
 */
#include "Framework/LoaderSystem/GameStorage.h"

#include "Engine/Core/Log.h"

namespace Src::Framework::LoaderSystem {

Engine::Storage::DataFolder& GameStorage::Folder() {
    if (current != nullptr) return *current;
    if (!fallback) {
        fallback = std::make_unique<Engine::Storage::DataFolder>(
            Engine::Storage::DataFolder::DefaultPath("", ApplicationName));
        // Logged after the fallback is made, so it appears once in a run.
        Engine::Log::Warning("No data folder was set for the level files; using " + fallback->Root().string());
    }
    return *fallback;
}

void GameStorage::SetFolder(Engine::Storage::DataFolder* folder) { current = folder; }

}  // namespace Src::Framework::LoaderSystem
