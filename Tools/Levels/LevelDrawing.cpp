/*
 * Draws a level as a heading and a character grid, without requiring the level to be valid.
 * Missing numbers, wrong types and odd symbols each have a fallback, and only a value that is no
 * object ends the drawing early.
 */
#include "LevelDrawing.h"

#include <array>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"

#include "LevelValidator.h"

namespace Tools::Levels {

namespace {

using Grid = std::array<std::array<char, LevelValidator::Columns>, LevelValidator::Rows>;

// Strings are returned without the quotes that dumping would add; other types are dumped as they
// stand, and a missing member reads as 0.
std::string NumberText(const nlohmann::ordered_json& level, const char* member) {
    if (!level.contains(member)) return "0";
    const auto& value = level[member];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Heading(const nlohmann::ordered_json& level, std::size_t position) {
    std::string presets;
    if (level.contains("presetNumbers") && level["presetNumbers"].is_array()) {
        for (const auto& preset : level["presetNumbers"]) presets += " " + (preset.is_string() ? preset.get<std::string>() : preset.dump());
    }
    return "levels[" + std::to_string(position) + "]  levelNo " + NumberText(level, "levelNo") + "  board " +
           NumberText(level, "boardNumber") + "  moves " + NumberText(level, "remainingMoves") +
           "  preset numbers" + (presets.empty() ? std::string(" none") : presets) + "\n";
}

}  // namespace

std::string LevelDrawing::Draw(const Engine::Storage::JsonView& view, std::size_t position) {
    const nlohmann::ordered_json& level = Engine::Storage::BoundedJson::Node(view);
    if (!level.is_object()) return "levels[" + std::to_string(position) + "]: not a level object\n";
    // A missing or non-string board becomes empty text, which draws as a grid of dots. The
    // reference keeps the temporary string alive until the function ends.
    const auto& encoded = level.contains("encodedLevel") && level["encodedLevel"].is_string()
                              ? level["encodedLevel"].get<std::string>()
                              : std::string();
    return Heading(level, position) + Board(encoded);
}

std::string LevelDrawing::Board(const std::string& encoded) {
    Grid grid;
    // Cells the text never reaches stay dots, so short rows and missing rows look empty.
    for (auto& row : grid) row.fill('.');
    std::size_t row = 0;
    std::size_t column = 0;
    for (const char symbol : encoded) {
        if (symbol == ';') {
            ++row;
            column = 0;
            continue;
        }
        if (row < grid.size() && column < grid[row].size()) {
            const bool tile = symbol >= '0' && symbol <= '9';
            grid[row][column] = tile ? symbol : (symbol == 'x' ? '.' : '?');
        }
        // Counted even past the edge: only ';' starts a new row, so surplus cells are dropped
        // instead of wrapping. "12;x3" puts 1 and 2 in row 0, and a dot and 3 in row 1.
        ++column;
    }
    std::string text = "   ";
    // Each column is a space and one character wide, so the labels line up with the cells while
    // indexes have one digit.
    for (std::size_t index = 0; index < grid[0].size(); ++index) text += " " + std::to_string(index);
    text += "\n";
    for (std::size_t index = 0; index < grid.size(); ++index) {
        text += "  " + std::to_string(index);
        for (const char cell : grid[index]) text += std::string(" ") + cell;
        text += "\n";
    }
    return text;
}

}  // namespace Tools::Levels
