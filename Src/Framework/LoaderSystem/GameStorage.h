#pragma once

#include <memory>

#include "Engine/Storage/DataFolder.h"

namespace Src::Framework::LoaderSystem {

// The data folder that holds the level files. The app start-up plugs in the folder it chose (the
// --data-dir option or the per-user folder); tests plug in a temporary one.
class GameStorage {
public:
    static constexpr const char* ApplicationName = "Tenshot";

    GameStorage() = delete;

    // The plugged-in folder. Until one is plugged in, the per-user folder of the game is made on first
    // use, with a warning, so a missing start-up step does not go unnoticed; throws StorageError when
    // even that folder cannot be had.
    static Engine::Storage::DataFolder& Folder();
    // The caller keeps ownership; nullptr unplugs.
    static void SetFolder(Engine::Storage::DataFolder* folder);

private:
    static inline Engine::Storage::DataFolder* current = nullptr;
    static inline std::unique_ptr<Engine::Storage::DataFolder> fallback;
};

}  // namespace Src::Framework::LoaderSystem
