#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"

namespace Engine {
class World;
namespace Platform::Headless {
class HeadlessPlatform;
}
}  // namespace Engine

namespace Session {

struct ReplayTurn {
    int turn = 0;
    int column = 0;
    int number = 0;
    bool fired = false;
    std::string board;  // nine rows of nine cells, "x" for empty, ";" after every row
    int score = 0;
    int moves = 0;
};

struct ReplayResult {
    std::string result = "unfinished";  // "win", "lose" or "unfinished"
    int score = 0;
    int moves = 0;
    std::string board;
};

// Plays the game scene with scripted taps, as a player would: waits for the number to be ready,
// taps the column, and waits for the turn to settle before the next tap.
class ReplayDriver {
public:
    ReplayDriver(Engine::World& world, Engine::Platform::Headless::HeadlessPlatform& platform);
    ~ReplayDriver();
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    // Loads the game scene and waits until play has begun; false if it never does.
    bool Start(const std::string& sceneName);
    // Waits until a game scene that is already loading (from the menu, say) is ready for the first shot.
    bool WaitUntilPlayable();
    // Shoots the listed columns in turn; shots after the end of the level are ignored. `beforeShot`,
    // when given, sees each shot's turn, column and number once the game is ready for it.
    ReplayResult Play(const std::vector<int>& shots, const std::function<void(const ReplayTurn&)>& onTurn,
                      const std::function<void(int turn, int column, int number)>& beforeShot = {});

    // The board as nine rows of nine cells.
    std::string EncodedBoard() const;
    // The board as the rules see it.
    Src::Framework::GameBoard::Rules::Board RulesBoard() const;
    int Score() const;
    int Moves() const;
    bool Ended() const { return ended; }

    void OnGameStart();
    void OnGameEnd(bool isWin);
    void OnInputBlock();
    void OnInputUnblock();
    void OnDecreaseMove();

private:
    ReplayTurn Shoot(int turn, int column, const std::function<void(int, int, int)>& beforeShot);
    void Tap(int column);
    bool WaitUntil(const std::function<bool()>& condition);
    bool ReadyForShot() const;
    bool ParticlesSettled() const;
    int PlayerNumber() const;

    Engine::World& world;
    Engine::Platform::Headless::HeadlessPlatform& platform;
    bool started = false;
    bool ended = false;
    bool won = false;
    bool inputBlocked = false;
    int decreases = 0;
};

}  // namespace Session
