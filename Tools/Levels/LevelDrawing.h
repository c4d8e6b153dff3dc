#pragma once

#include <cstddef>
#include <string>

#include "Engine/Storage/JsonView.h"

namespace Tools::Levels {

// A level as text for the terminal: a heading with its numbers, then the nine rows of the board as the
// player sees them, a digit per tile and a dot per empty cell, with row and column numbers from 0.
// Draws what it can of a broken level: a character that is no tile shows as '?', cells beyond the
// board are left out.
class LevelDrawing {
public:
    static std::string Draw(const Engine::Storage::JsonView& level, std::size_t position);

private:
    static std::string Board(const std::string& encoded);
};

}  // namespace Tools::Levels
