#pragma once

#include <optional>
#include <string>

namespace Tools::Levels {

// How a player model does on a level: whole games played from the first shot to the last move, each
// number the game would hand out (the preset numbers, then the chooser's) and each column the model
// picks, through the game's own rules.
struct ModelFigures {
    int games = 0;
    int wins = 0;

    double WinChance() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
    // 10 x log10(1 / win chance): 0 when every game is won, 10 when one in ten is, 20 for one in a
    // hundred. Empty when no game was won: the level is then harder than `AtLeast()`.
    std::optional<double> Score() const;
    // The score a single win would have given, the floor for a level with no win.
    double AtLeast() const;
    // "12.3", or "> 33.0" when no game was won.
    std::string Text() const;
};

// A level's difficulty for two player models side by side. The random player shoots into an open
// column picked at random; the sensible player shoots where the most tiles clear at once, picking at
// random among equals. The level list's curve is set on the sensible player's figure.
struct LevelDifficulty {
    ModelFigures random;
    ModelFigures sensible;

    // The figure the curve is made to and stored (in tenths) as a level's levelOfHardness.
    std::optional<double> Score() const { return sensible.Score(); }
};

}  // namespace Tools::Levels
