#include "LevelValidator.h"

#include <array>
#include <cstdio>

namespace Tools::Levels {

namespace {

std::string Cell(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

std::string Shown(char symbol) {
    const auto code = static_cast<unsigned char>(symbol);
    if (code >= 0x20 && code < 0x7f) return std::string("'") + symbol + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", code);
    return hex;
}

// Walks a level string cell by cell as the game's parser does, remembering which columns already
// have an empty cell, so a tile further down in such a column is caught.
class EncodingWalk {
public:
    explicit EncodingWalk(std::vector<std::string>& problems) : problems(problems) {}

    void Step(char symbol, std::size_t offset) {
        if (symbol == ';') {
            EndRow();
            return;
        }
        if (row >= LevelValidator::Rows && !tooManyRowsReported) {
            problems.push_back("encodedLevel: a cell in row " + std::to_string(row) + "; a board holds at most " +
                               std::to_string(LevelValidator::Rows) + " rows");
            tooManyRowsReported = true;
        }
        const bool onBoard = row < LevelValidator::Rows && column < LevelValidator::Columns;
        if (symbol >= '0' && symbol <= '9') {
            ++tiles;
            if (onBoard && emptyAbove[static_cast<std::size_t>(column)]) {
                problems.push_back("encodedLevel: the tile at " + Cell(row, column) + " hangs below an empty cell");
            }
        } else if (symbol == 'x') {
            if (onBoard) emptyAbove[static_cast<std::size_t>(column)] = true;
        } else {
            problems.push_back("encodedLevel: bad character " + Shown(symbol) + " at offset " +
                               std::to_string(offset) + " (" + Cell(row, column) + "); only 0-9, x and ; belong");
        }
        ++column;
    }

    void Finish() {
        if (column > 0) EndRow();
        if (tiles == 0) problems.push_back("encodedLevel: no tiles; the level would be won before the first shot");
    }

private:
    void EndRow() {
        if (column > LevelValidator::Columns) {
            problems.push_back("encodedLevel: row " + std::to_string(row) + " has " + std::to_string(column) +
                               " cells; a row holds at most " + std::to_string(LevelValidator::Columns));
        }
        // A row that stops early leaves the rest of its cells empty.
        for (int rest = column; rest < LevelValidator::Columns; ++rest) emptyAbove[static_cast<std::size_t>(rest)] = true;
        ++row;
        column = 0;
    }

    std::vector<std::string>& problems;
    std::array<bool, LevelValidator::Columns> emptyAbove{};
    int row = 0;
    int column = 0;
    int tiles = 0;
    bool tooManyRowsReported = false;
};

}  // namespace

std::vector<LevelProblem> LevelValidator::Validate(const nlohmann::ordered_json& levels) const {
    std::vector<LevelProblem> found;
    for (std::size_t position = 0; position < levels.size(); ++position) {
        std::vector<std::string> problems;
        CheckLevel(levels[position], problems);
        for (auto& message : problems) found.push_back(LevelProblem{position, std::move(message)});
    }
    return found;
}

void LevelValidator::CheckLevel(const nlohmann::ordered_json& level, std::vector<std::string>& problems) const {
    if (!level.is_object()) {
        problems.push_back("is not a level object");
        return;
    }
    if (level.contains("encodedLevel") && !level["encodedLevel"].is_string()) {
        problems.push_back("encodedLevel is not a text");
    } else {
        CheckEncoding(level.value("encodedLevel", ""), problems);
    }
    if (IsWholeNumber(level, "boardNumber", problems)) {
        const long long board = WholeNumber(level, "boardNumber");
        if (board < 0 || board >= boardCount) {
            problems.push_back("boardNumber " + std::to_string(board) + " is unknown; the game has boards 0 to " +
                               std::to_string(boardCount - 1));
        }
    }
    if (IsWholeNumber(level, "remainingMoves", problems)) {
        const long long moves = WholeNumber(level, "remainingMoves");
        if (moves < MinMoves || moves > MaxMoves) {
            const std::string value = level.contains("remainingMoves") ? std::to_string(moves) + " is out of range"
                                                                        : "is missing (reads as 0)";
            problems.push_back("remainingMoves " + value + "; moves run from " + std::to_string(MinMoves) + " to " +
                               std::to_string(MaxMoves));
        }
    }
    IsWholeNumber(level, "levelNo", problems);
    IsWholeNumber(level, "levelOfHardness", problems);
    CheckPresets(level, problems);
}

void LevelValidator::CheckEncoding(const std::string& encoded, std::vector<std::string>& problems) {
    EncodingWalk walk(problems);
    for (std::size_t offset = 0; offset < encoded.size(); ++offset) walk.Step(encoded[offset], offset);
    walk.Finish();
}

void LevelValidator::CheckPresets(const nlohmann::ordered_json& level, std::vector<std::string>& problems) {
    if (!level.contains("presetNumbers")) return;
    const auto& presets = level["presetNumbers"];
    if (!presets.is_array()) {
        problems.push_back("presetNumbers is not a list");
        return;
    }
    for (std::size_t index = 0; index < presets.size(); ++index) {
        const auto& preset = presets[index];
        const std::string name = "presetNumbers[" + std::to_string(index) + "] ";
        if (!preset.is_number_integer()) {
            problems.push_back(name + "is not a whole number");
        } else if (preset.get<long long>() < MinPreset || preset.get<long long>() > MaxPreset) {
            problems.push_back(name + "is " + std::to_string(preset.get<long long>()) +
                               "; preset numbers run from " + std::to_string(MinPreset) + " to " +
                               std::to_string(MaxPreset));
        }
    }
}

bool LevelValidator::IsWholeNumber(const nlohmann::ordered_json& level, const char* member,
                                   std::vector<std::string>& problems) {
    if (!level.contains(member) || level[member].is_number_integer()) return true;
    problems.push_back(std::string(member) + " is not a whole number");
    return false;
}

long long LevelValidator::WholeNumber(const nlohmann::ordered_json& level, const char* member) {
    return level.contains(member) ? level[member].get<long long>() : 0;
}

}  // namespace Tools::Levels
