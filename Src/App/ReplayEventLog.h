#pragma once

#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace Engine::Storage {
class JsonValue;
}

namespace Services::Database {
class DataSnapshot;
}

namespace App {

// Hears every event of the game's bus while it lives and hands each on as one JSON line: the event's
// name, its fields and the game time in seconds. It must start listening before the scene's
// components do, so it hears every event first, before any handler raises another inside it: the
// lines then come in the order the events were raised.
class ReplayEventLog {
public:
    using LineWriter = std::function<void(const std::string&)>;

    ReplayEventLog(const Engine::World& world, LineWriter write);
    ~ReplayEventLog();
    ReplayEventLog(const ReplayEventLog&) = delete;
    ReplayEventLog& operator=(const ReplayEventLog&) = delete;

    template <const char* Name>
    void OnEvent() {
        Write(Name, nullptr, nullptr);
    }
    template <const char* Name>
    void OnFlag(bool isWin);
    template <const char* Name>
    void OnAmount(int pointAmount);
    template <const char* Name>
    void OnSnapshot(const Services::Database::DataSnapshot& dataSnapshot);

private:
    void Listen(bool on);
    // Without a field, the event is written with its name and time only.
    void Write(const char* name, const char* field, const Engine::Storage::JsonValue* value) const;

    const Engine::World& world;
    LineWriter write;
};

}  // namespace App
