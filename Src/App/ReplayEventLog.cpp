/*
 * Listens to the game's bus and turns each event it is subscribed to into a JSON line for the
 * writer. Listen pairs an event with a handler that fits its arguments, and the constructor and
 * destructor both go through it, so what is added is also removed. The handlers are templates on
 * the event's name, and they all end in Write, which adds the game time and calls the writer. The
 * log keeps a reference to the world and is registered by its own address, so the world must
 * outlive it and it must stay where it was built.
 */
#include "App/ReplayEventLog.h"

#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Database/DataSnapshot.h"

namespace App {

namespace {

using Src::Framework::Main::BusEvent;
using Src::Framework::Main::BusSystem;
using Engine::Storage::JsonValue;
using Services::Database::DataSnapshot;

// The bus's own names for its events.
constexpr char VoteName[] = "VoteEvent";
constexpr char CanBackendInitializeName[] = "CanBackendInitialize";
constexpr char BootstrapperLoadedName[] = "BootstrapperLoadedEvent";
constexpr char BackendInitDoneName[] = "BackendInitDoneEvent";
constexpr char BackendAdInitDoneName[] = "BackendAdInitDoneEvent";
constexpr char BackendInitExceptionName[] = "BackendInitExceptionEvent";
constexpr char BackendAdInitExceptionName[] = "BackendAdInitExceptionEvent";
constexpr char GameLoadName[] = "GameLoadEvent";
constexpr char GameReadyName[] = "GameReadyEvent";
constexpr char GameStartName[] = "GameStartEvent";
constexpr char GameCheckName[] = "GameCheckEvent";
constexpr char GameEndName[] = "GameEndEvent";
constexpr char LevelWonName[] = "LevelWonEvent";
constexpr char InputBlockName[] = "InputBlockEvent";
constexpr char InputUnblockName[] = "InputUnblockEvent";
constexpr char BoardCheckName[] = "BoardCheckEvent";
constexpr char DecreaseMoveName[] = "DecreaseMoveEvent";
constexpr char CreatePlayerNumberName[] = "CreatePlayerNumberEvent";
constexpr char AddPointsName[] = "AddPointsEvent";
constexpr char RewardUserName[] = "RewardUserEvent";
constexpr char FailedRewardUserName[] = "FailedRewardUserEvent";
constexpr char AdStartName[] = "AdStartEvent";
constexpr char AdFinishedName[] = "AdFinishedEvent";
constexpr char NoNewLevelName[] = "NoNewLevelEvent";
constexpr char NoInternetName[] = "NoInternetEvent";

// Frame times add up in floats; a microsecond is far finer than a frame and keeps the lines short.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// The argument types are taken from the event itself. Adding and removing share one call, so
// Remove is given the same object and method as Add was.
template <class Log, class Method, class... Args>
void Toggle(BusEvent<Args...>& event, Log* log, Method method, bool on) {
    if (on) {
        event.Add(log, method);
    } else {
        event.Remove(log, method);
    }
}

}  // namespace

// A string literal cannot be a template argument, so Name points to one of the named arrays above.
// Each name makes a handler of its own, which is how a handler without arguments still knows its
// event.
template <const char* Name>
void ReplayEventLog::OnFlag(bool isWin) {
    // Write takes a pointer, and this local lives until Write has returned.
    const JsonValue value = JsonValue::Bool(isWin);
    Write(Name, "isWin", &value);
}

template <const char* Name>
void ReplayEventLog::OnAmount(int pointAmount) {
    const JsonValue value = JsonValue::Int(pointAmount);
    Write(Name, "pointAmount", &value);
}

template <const char* Name>
void ReplayEventLog::OnSnapshot(const DataSnapshot& dataSnapshot) {
    // Only the key and whether the data exists are written; the data itself stays out of the line.
    JsonValue snapshot = JsonValue::Object();
    snapshot.Set("key", JsonValue::String(dataSnapshot.Key())).Set("exists", JsonValue::Bool(dataSnapshot.Exists()));
    Write(Name, "dataSnapshot", &snapshot);
}

ReplayEventLog::ReplayEventLog(const Engine::World& watched, LineWriter writer) : world(watched), write(std::move(writer)) {
    // Called in the body, when both members are set, so an event arriving at once finds a working
    // writer.
    Listen(true);
}

// Without this the bus would keep handlers that point to a destroyed log.
ReplayEventLog::~ReplayEventLog() { Listen(false); }

// A new bus event needs a name above and a line here, with the handler chosen by its arguments:
// OnEvent for none, OnFlag for a bool, OnAmount for an int, OnSnapshot for a DataSnapshot.
void ReplayEventLog::Listen(bool on) {
    using Self = ReplayEventLog;
    Toggle(BusSystem::VoteEvent, this, &Self::OnEvent<VoteName>, on);
    Toggle(BusSystem::CanBackendInitialize, this, &Self::OnEvent<CanBackendInitializeName>, on);
    Toggle(BusSystem::BootstrapperLoadedEvent, this, &Self::OnEvent<BootstrapperLoadedName>, on);
    Toggle(BusSystem::BackendInitDoneEvent, this, &Self::OnSnapshot<BackendInitDoneName>, on);
    Toggle(BusSystem::BackendAdInitDoneEvent, this, &Self::OnSnapshot<BackendAdInitDoneName>, on);
    Toggle(BusSystem::BackendInitExceptionEvent, this, &Self::OnEvent<BackendInitExceptionName>, on);
    Toggle(BusSystem::BackendAdInitExceptionEvent, this, &Self::OnEvent<BackendAdInitExceptionName>, on);
    Toggle(BusSystem::GameLoadEvent, this, &Self::OnEvent<GameLoadName>, on);
    Toggle(BusSystem::GameReadyEvent, this, &Self::OnEvent<GameReadyName>, on);
    Toggle(BusSystem::GameStartEvent, this, &Self::OnEvent<GameStartName>, on);
    Toggle(BusSystem::GameCheckEvent, this, &Self::OnEvent<GameCheckName>, on);
    Toggle(BusSystem::GameEndEvent, this, &Self::OnFlag<GameEndName>, on);
    Toggle(BusSystem::LevelWonEvent, this, &Self::OnEvent<LevelWonName>, on);
    Toggle(BusSystem::InputBlockEvent, this, &Self::OnEvent<InputBlockName>, on);
    Toggle(BusSystem::InputUnblockEvent, this, &Self::OnEvent<InputUnblockName>, on);
    Toggle(BusSystem::BoardCheckEvent, this, &Self::OnEvent<BoardCheckName>, on);
    Toggle(BusSystem::DecreaseMoveEvent, this, &Self::OnEvent<DecreaseMoveName>, on);
    Toggle(BusSystem::CreatePlayerNumberEvent, this, &Self::OnEvent<CreatePlayerNumberName>, on);
    Toggle(BusSystem::AddPointsEvent, this, &Self::OnAmount<AddPointsName>, on);
    Toggle(BusSystem::RewardUserEvent, this, &Self::OnEvent<RewardUserName>, on);
    Toggle(BusSystem::FailedRewardUserEvent, this, &Self::OnEvent<FailedRewardUserName>, on);
    Toggle(BusSystem::AdStartEvent, this, &Self::OnEvent<AdStartName>, on);
    Toggle(BusSystem::AdFinishedEvent, this, &Self::OnEvent<AdFinishedName>, on);
    Toggle(BusSystem::NoNewLevelEvent, this, &Self::OnEvent<NoNewLevelName>, on);
    Toggle(BusSystem::NoInternetEvent, this, &Self::OnEvent<NoInternetName>, on);
}

void ReplayEventLog::Write(const char* name, const char* field, const JsonValue* value) const {
    JsonValue line = JsonValue::Object();
    line.Set("event", JsonValue::String(name));
    // `value` is read only when there is a field name, so both may be null together, but a name
    // needs a value.
    if (field != nullptr) line.Set(field, *value);
    // The clock is read as the line is built. A time of 0.0166666675 is written as 0.016667.
    line.Set("time", JsonValue::Double(Rounded(world.GetClock().Time())));
    write(line.Dump());
}

}  // namespace App
