/*
 * Turns the frame-time option into a range of milliseconds and hands out frame times in seconds.
 * Parse checks the limits; the constructor takes its values as given.
 */
#include "Session/ReplayFrameTimes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Session {

namespace {

std::optional<double> ReadMilliseconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text, so "16ms" and an empty text are refused. from_chars
    // also reads "inf" and "nan", hence the isfinite test.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

ReplayFrameTimes::ReplayFrameTimes(double shortestMs, double longestMs, std::uint32_t seed)
    : shortest(shortestMs), longest(longestMs), random(seed) {}

std::optional<ReplayFrameTimes> ReplayFrameTimes::Parse(const std::string& text, std::uint32_t seed,
                                                        std::string& problem) {
    const std::size_t comma = text.find(',');
    const auto first = ReadMilliseconds(text.substr(0, comma));
    // "16" gives 16 for both ends. "10,20,30" fails, because its second part "20,30" is not one
    // number.
    const auto second = comma == std::string::npos ? first : ReadMilliseconds(text.substr(comma + 1));
    if (!first || !second) {
        problem = "--frame-ms takes MIN or MIN,MAX in milliseconds, not \"" + text.substr(0, 40) + "\"";
        return std::nullopt;
    }
    if (*first < ShortestAllowed || *second > LongestAllowed || *first > *second) {
        problem = "--frame-ms needs 1 <= MIN <= MAX <= 1000 (milliseconds)";
        return std::nullopt;
    }
    return ReplayFrameTimes(*first, *second, seed);
}

float ReplayFrameTimes::Next() {
    double milliseconds = shortest;
    // A fixed time draws nothing from the generator. A time of 250 ms is cut to 0.1 s below.
    if (longest > shortest) milliseconds = std::uniform_real_distribution<double>(shortest, longest)(random);
    return std::min(static_cast<float>(milliseconds / 1000.0), LongestFrame);
}

float ReplayFrameTimes::Shortest() const { return std::min(static_cast<float>(shortest / 1000.0), LongestFrame); }

}  // namespace Session
