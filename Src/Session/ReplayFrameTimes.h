#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Session {

// How long each frame of a replay lasts: always `shortest`, or a time drawn evenly from [shortest,
// longest] with the replay's seed. Like the window, a frame never counts for more than LongestFrame,
// so a stall does not make the game leap ahead.
class ReplayFrameTimes {
public:
    static constexpr double DefaultMilliseconds = 1000.0 / 60.0;
    static constexpr double ShortestAllowed = 1.0;      // ms; shorter frames would only make replays crawl
    static constexpr double LongestAllowed = 1000.0;    // ms
    static constexpr float LongestFrame = 0.1f;         // s

    ReplayFrameTimes() : ReplayFrameTimes(DefaultMilliseconds, DefaultMilliseconds, 1) {}
    ReplayFrameTimes(double shortestMs, double longestMs, std::uint32_t seed);

    // "MIN" or "MIN,MAX" in milliseconds; nullopt with `problem` set when the text is not that.
    static std::optional<ReplayFrameTimes> Parse(const std::string& text, std::uint32_t seed, std::string& problem);

    // The next frame's time in seconds.
    float Next();
    // The shortest frame in seconds: the step for counting frames against a wait.
    float Shortest() const;

private:
    double shortest;
    double longest;
    std::mt19937 random;
};

}  // namespace Session
