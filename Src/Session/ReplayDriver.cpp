/*
 * Plays one level of the game scene by tapping columns and running frames until the game has
 * answered. Start loads the scene and waits for the first number; Play sends each shot through
 * Shoot, which waits, taps, and waits again until the turn has settled. Bus events set the flags
 * those waits test, while board, score and moves are read afresh from the world's objects. A
 * driver serves a single level, as nothing here clears `started` or `ended` again.
 */
#include "Session/ReplayDriver.h"

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"
#include "Framework/InputSystem/MoveController.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Player/PlayerManager.h"

namespace Session {

namespace {

using Src::Framework::Main::BusSystem;

// The limit for a single wait, not for the whole replay: one shot can wait up to this long before
// its tap and again after it.
constexpr float LongestWaitSeconds = 120.0f;
// Taps land in the strip just below the board, on the column's hit area, where a thumb would be.
constexpr float TapHeight = -4.9f;

}  // namespace

// Has to run before the scene starts play: a GameStartEvent raised earlier would be missed,
// `started` would stay false, and ReadyForShot could not become true.
ReplayDriver::ReplayDriver(Engine::World& targetWorld, Engine::Platform::Headless::HeadlessPlatform& headless)
    : world(targetWorld), platform(headless) {
    BusSystem::GameStartEvent.Add(this, &ReplayDriver::OnGameStart);
    BusSystem::GameEndEvent.Add(this, &ReplayDriver::OnGameEnd);
    BusSystem::InputBlockEvent.Add(this, &ReplayDriver::OnInputBlock);
    BusSystem::InputUnblockEvent.Add(this, &ReplayDriver::OnInputUnblock);
    BusSystem::DecreaseMoveEvent.Add(this, &ReplayDriver::OnDecreaseMove);
}

// Mirrors the constructor pair by pair. The bus holds handlers bound to `this`, so one left behind
// would be called on a destroyed driver.
ReplayDriver::~ReplayDriver() {
    BusSystem::GameStartEvent.Remove(this, &ReplayDriver::OnGameStart);
    BusSystem::GameEndEvent.Remove(this, &ReplayDriver::OnGameEnd);
    BusSystem::InputBlockEvent.Remove(this, &ReplayDriver::OnInputBlock);
    BusSystem::InputUnblockEvent.Remove(this, &ReplayDriver::OnInputUnblock);
    BusSystem::DecreaseMoveEvent.Remove(this, &ReplayDriver::OnDecreaseMove);
}

void ReplayDriver::OnGameStart() { started = true; }

void ReplayDriver::OnGameEnd(bool isWin) {
    ended = true;
    won = isWin;
}

void ReplayDriver::OnInputBlock() { inputBlocked = true; }

void ReplayDriver::OnInputUnblock() { inputBlocked = false; }

// Only the change of this count matters: Shoot compares it before and after a tap.
void ReplayDriver::OnDecreaseMove() { ++decreases; }

bool ReplayDriver::Start(const std::string& sceneName) {
    world.LoadScene(sceneName);
    platform.RunFrames(1);
    return WaitUntilPlayable();
}

// The end of the level also finishes this wait, so a true result can mean that no shot is possible
// any more; Ended() tells the two apart.
bool ReplayDriver::WaitUntilPlayable() {
    return WaitUntil([this] { return ReadyForShot() || ended; });
}

// If the level is won on the second of three shots, `onTurn` runs twice and the third shot is
// dropped. If the list runs out first, the result keeps its default "unfinished". `onTurn` is
// called without a check and so must not be empty, unlike `beforeShot`.
ReplayResult ReplayDriver::Play(const std::vector<int>& shots, const std::function<void(const ReplayTurn&)>& onTurn,
                                const std::function<void(int, int, int)>& beforeShot) {
    for (std::size_t index = 0; index < shots.size() && !ended; ++index) {
        onTurn(Shoot(static_cast<int>(index), shots[index], beforeShot));
    }
    // Needed when the list is empty or the last tap did not fire, as Shoot then has not waited for
    // the particles; the score is read just below.
    WaitUntil([this] { return ParticlesSettled(); });
    ReplayResult result;
    if (ended) result.result = won ? "win" : "lose";
    result.score = Score();
    result.moves = Moves();
    result.board = EncodedBoard();
    return result;
}

ReplayTurn ReplayDriver::Shoot(int turn, int column, const std::function<void(int, int, int)>& beforeShot) {
    WaitUntil([this] { return ReadyForShot() || ended; });
    ReplayTurn record;
    record.turn = turn;
    record.column = column;
    // Read before the tap, since after a fired shot the player already holds the next number.
    record.number = PlayerNumber();
    if (beforeShot) beforeShot(turn, column, record.number);
    // A tap fired if it raised DecreaseMoveEvent: a count going from 3 to 4 means a shot, 3 and
    // still 3 a refused one. The event has to come within the two frames Tap runs. A refused tap
    // skips the settling wait.
    const int decreasesBefore = decreases;
    Tap(column);
    record.fired = decreases > decreasesBefore;
    if (record.fired) {
        // The turn has settled once the next number is up (or the level is over) and every point
        // particle has reached the score.
        WaitUntil([this] { return (ended || ReadyForShot()) && ParticlesSettled(); });
    }
    record.board = EncodedBoard();
    record.score = Score();
    record.moves = Moves();
    return record;
}

void ReplayDriver::Tap(int column) {
    const Engine::Render::Camera* camera = world.FindFirst<Engine::Render::Camera>();
    // With no camera nothing is pressed, so Shoot records the turn as not fired.
    if (camera == nullptr) return;
    const Engine::Vector3 point = camera->WorldToScreen(
        {Src::Framework::GameBoard::BoardGeometry::ColumnX(column), TapHeight, 0.0f}, world.ScreenWidth(),
        world.ScreenHeight());
    // The frame after the press lets the game see the pointer down before it goes up; the frame
    // after the release lets it see the tap end.
    platform.Press(point.x, point.y);
    platform.RunFrames(1);
    platform.Release();
    platform.RunFrames(1);
}

bool ReplayDriver::WaitUntil(const std::function<bool()>& condition) {
    return platform.RunUntil(condition, LongestWaitSeconds);
}

bool ReplayDriver::ReadyForShot() const {
    const auto* player = world.FindFirst<Src::Framework::Player::PlayerManager>();
    return started && !ended && !inputBlocked && player != nullptr && player->ShownNumber() != nullptr;
}

// Free slots and inactive particles count as settled, and so does a scene without a pool, which
// would otherwise hold up each wait until its limit.
bool ReplayDriver::ParticlesSettled() const {
    const auto* pool = world.FindFirst<Src::Framework::GameBoard::Pools::PointParticlePool>();
    if (pool == nullptr) return true;
    for (std::size_t slot = 0; slot < pool->SlotCount(); ++slot) {
        const Engine::SceneObject* particle = pool->Slot(slot);
        if (particle != nullptr && particle->ActiveSelf()) return false;
    }
    return true;
}

int ReplayDriver::PlayerNumber() const {
    const auto* player = world.FindFirst<Src::Framework::Player::PlayerManager>();
    return player != nullptr ? player->PlayerNumber() : 0;
}

// Tiles are stored by column but written by row, so short columns are filled with 'x'. If column 0
// holds 3 and 1 and column 1 holds 4, the text starts "34xxxxxxx;1xxxxxxxx;". Without
// BoardSettings the whole board reads as empty.
std::string ReplayDriver::EncodedBoard() const {
    using Src::Framework::GameBoard::BoardGeometry;
    const auto* settings = world.FindFirst<Src::Framework::GameBoard::BoardSettings>();
    std::string text;
    for (int row = 0; row < BoardGeometry::RowCount; ++row) {
        for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
            char cell = 'x';
            if (settings != nullptr && column < static_cast<int>(settings->Columns.size())) {
                const auto& tiles = settings->Columns[static_cast<std::size_t>(column)].NumberList;
                if (row < static_cast<int>(tiles.size()) && tiles[static_cast<std::size_t>(row)]) {
                    // A number that is no digit would print as some other character, or as broken text.
                    const int number = tiles[static_cast<std::size_t>(row)]->Number;
                    cell = number >= 0 && number <= 9 ? static_cast<char>('0' + number) : '?';
                }
            }
            text += cell;
        }
        text += ';';
    }
    return text;
}

Src::Framework::GameBoard::Rules::Board ReplayDriver::RulesBoard() const {
    const auto* settings = world.FindFirst<Src::Framework::GameBoard::BoardSettings>();
    return settings != nullptr ? Src::Framework::GameBoard::BoardView::Read(settings->Columns)
                               : Src::Framework::GameBoard::Rules::Board{};
}

int ReplayDriver::Score() const {
    const auto* score = world.FindFirst<Src::Framework::GameBoard::ScoreSystem::ScoreManager>();
    return score != nullptr ? score->Score() : 0;
}

int ReplayDriver::Moves() const {
    const auto* moves = world.FindFirst<Src::Framework::InputSystem::MoveController>();
    return moves != nullptr ? moves->Moves : 0;
}

}  // namespace Session
