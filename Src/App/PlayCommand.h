#pragma once

#include <string>

namespace App {

struct PlayOptions {
    std::string dataDirectory;  // empty: the per-user folder
};

// `tenshot`: opens the window and plays.
class PlayCommand {
public:
    static int Run(const PlayOptions& options);
};

}  // namespace App
