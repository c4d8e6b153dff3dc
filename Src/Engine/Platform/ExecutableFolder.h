#pragma once

#include <filesystem>

namespace Engine::Platform {

// The folder that holds the running program, with a trailing separator; empty when the system cannot
// tell. Files the game ships with are found from here, so a moved or installed binary still finds them.
std::filesystem::path ExecutableFolder();

}  // namespace Engine::Platform
