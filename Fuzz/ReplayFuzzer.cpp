// A whole replay, as `tenshot replay` plays it: the first line is the level JSON, the rest the shot
// list. Any input ends in a result line or a refusal, never in a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "App/ReplayCommand.h"
#include "Engine/Core/LogCapture.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [level, shots] = Fuzz::SplitFirstLine(Fuzz::AsText(data, size));
    // Each shot plays out in real frames; a long list would only make each run slower.
    if (shots.size() > 2 * 30) return 0;
    const Engine::LogCapture quiet;
    App::ReplayOptions options;
    options.levelJson = std::string(level);
    options.shots = std::string(shots);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = App::ReplayCommand::Run(options, out, errors);
    Fuzz::Require(status == 0 || status == 1 || status == 2, "a replay ends with status 0, 1 or 2");
    Fuzz::Require(status != 0 || out.str().find("\"result\"") != std::string::npos, "a replay ends with its result");
    return 0;
}
