/*
 * Plays a level many times for each player model and counts the wins. The seed is hashed from the
 * board, the preset numbers, the moves and the model, so the two models draw from separately
 * seeded generators and neither measurement affects the other.
 */
#include "DifficultyMeter.h"

namespace Tools::Levels {

namespace {

// FNV-1a, a fixed hash, so seeds do not change with the standard library.
class Fnv {
public:
    void Add(std::uint64_t value) {
        // Bytes are taken by shifting, lowest first, so the hash does not depend on the machine's
        // byte order.
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFFu;
            hash *= 0x100000001B3ull;
        }
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

}  // namespace

std::string DifficultyMeter::Version(int games) {
    return "whole-games-1/" + std::to_string(games);
}

std::uint64_t DifficultyMeter::SeedOf(const Board& board, const std::vector<int>& presetNumbers, int moves,
                                      PlayerModel model) {
    Fnv fnv;
    for (const char cell : board.Encode()) fnv.Add(static_cast<unsigned char>(cell));
    // The count marks how many of the following values are presets, since the hashed sequence has
    // no separators.
    fnv.Add(presetNumbers.size());
    for (const int number : presetNumbers) fnv.Add(static_cast<std::uint64_t>(number));
    fnv.Add(static_cast<std::uint64_t>(moves));
    fnv.Add(static_cast<std::uint64_t>(model));
    return fnv.Value();
}

ModelFigures DifficultyMeter::MeasureModel(const Board& board, const std::vector<int>& presetNumbers, int moves,
                                           PlayerModel model) const {
    // One generator runs on through all the games; seeding it inside the loop would repeat the
    // same game.
    SeededRandom random(SeedOf(board, presetNumbers, moves, model));
    ModelFigures figures;
    for (int game = 0; game < games; ++game) {
        const PlaythroughResult played = LevelPlaythrough::Play(board, presetNumbers, moves, model, random);
        ++figures.games;
        figures.wins += played.won;
    }
    return figures;
}

LevelDifficulty DifficultyMeter::Measure(const Board& board, const std::vector<int>& presetNumbers, int moves) const {
    LevelDifficulty difficulty;
    difficulty.random = MeasureModel(board, presetNumbers, moves, PlayerModel::Random);
    difficulty.sensible = MeasureModel(board, presetNumbers, moves, PlayerModel::Sensible);
    return difficulty;
}

}  // namespace Tools::Levels
