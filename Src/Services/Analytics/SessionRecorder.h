#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "Services/Analytics/JsonLinesFile.h"
#include "Services/Analytics/Timestamp.h"

namespace Services::Analytics {

// Records how long the game is played, apart from the game's own events. Each session leaves two
// JSON lines in its own file:
//   {"name":"session_start","time":"2024-03-09T17:05:42.118Z"}
//   {"name":"session_end","time":"2024-03-09T17:15:02.512Z","start":"2024-03-09T17:05:42.118Z","lengthSeconds":560}
// so a session cut short by a crash still shows that it began. Main thread only.
class SessionRecorder {
public:
    static constexpr std::string_view DefaultFileName = "sessions.jsonl";

    explicit SessionRecorder(std::filesystem::path file, Timestamp::WallClock clock = Timestamp::SystemNow);
    // Ends the session that is running, if any.
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts a session; does nothing while one runs.
    void Initialize();
    // Ends the running session; does nothing when none runs.
    void EndSession();
    bool IsSessionRunning() const { return sessionStart.has_value(); }

    // The recorder the game uses, or nullptr while none is plugged in. Not owned.
    static SessionRecorder* Current();
    static void SetCurrent(SessionRecorder* recorder);

private:
    JsonLinesFile file;
    Timestamp::WallClock clock;
    std::optional<Timestamp::TimePoint> sessionStart;
};

}  // namespace Services::Analytics
