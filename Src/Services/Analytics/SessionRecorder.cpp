/*
 * Writes one JSON line when a session starts and another when it ends. The stored start time
 * doubles as the sign that a session is running: Initialize sets it, EndSession needs it for the
 * length and then clears it.
 */
#include "Services/Analytics/SessionRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Services::Analytics {

namespace {

SessionRecorder* currentRecorder = nullptr;

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, Timestamp::WallClock clock)
    : file(std::move(file)), clock(std::move(clock)) {}

SessionRecorder::~SessionRecorder() {
    EndSession();
    // Another recorder may have been made current since, and that one must stay.
    if (currentRecorder == this) currentRecorder = nullptr;
}

void SessionRecorder::Initialize() {
    if (sessionStart) return;
    sessionStart = clock();
    const nlohmann::ordered_json line = {{"name", "session_start"}, {"time", Timestamp::Iso8601(*sessionStart)}};
    file.Append(line.dump());
}

void SessionRecorder::EndSession() {
    if (!sessionStart) return;
    const Timestamp::TimePoint end = clock();
    // The wall clock may have been set back during the session; a length is never negative.
    const auto length = std::max(std::chrono::floor<std::chrono::seconds>(end - *sessionStart), std::chrono::seconds(0));
    const nlohmann::ordered_json line = {{"name", "session_end"},
                                         {"time", Timestamp::Iso8601(end)},
                                         {"start", Timestamp::Iso8601(*sessionStart)},
                                         {"lengthSeconds", length.count()}};
    file.Append(line.dump());
    // Clearing the start lets Initialize begin a new session and keeps the destructor from writing
    // a second end line.
    sessionStart.reset();
}

SessionRecorder* SessionRecorder::Current() { return currentRecorder; }

void SessionRecorder::SetCurrent(SessionRecorder* recorder) { currentRecorder = recorder; }

}  // namespace Services::Analytics
