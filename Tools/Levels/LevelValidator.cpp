/*
 * Checks levels against the game's limits and describes what is wrong in plain lines. Validate
 * gives each level its own Tally and passes it through CheckLevelMembers, which checks the members
 * one after another and has EncodingWalk go through the board string. Problems found on the way
 * are merged by kind, and Finish adds the counts before the lines are moved into the result. The
 * result follows the order of the list and, within a level, the order of the checks.
 */
#include "LevelValidator.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"

namespace Tools::Levels {

namespace {

std::string Cell(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

// Goes through unsigned char so that a byte above 0x7f is not sign-extended when printed: 0xc3
// becomes \xc3, and a tab becomes \x09.
std::string Shown(char symbol) {
    const auto code = static_cast<unsigned char>(symbol);
    if (code >= 0x20 && code < 0x7f) return std::string("'") + symbol + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", code);
    return hex;
}

}  // namespace

// Gathers one level's problems, one line per kind: the first of a kind is described, the rest only
// counted, so a level string of ten million bad characters costs one line and no memory.
class LevelValidator::Tally {
public:
    explicit Tally(std::vector<std::string>& lines) : lines(lines) {}

    // `describe` runs for the first problem of the kind only.
    template <class Describe>
    void NoteDescribed(std::string_view kind, Describe describe) {
        for (Kind& seen : kinds) {
            if (seen.name == kind) {
                ++seen.count;
                return;
            }
        }
        // The line's index is taken before the push, so it points at the line added next. Finish
        // uses it to find the line again.
        kinds.push_back(Kind{std::string(kind), lines.size(), 1});
        lines.push_back(describe());
    }
    void Note(std::string_view kind, std::string message) {
        // Moving the message is fine because the description is called at most once.
        NoteDescribed(kind, [&message] { return std::move(message); });
    }

    // Adds the count of the others to each kind's line.
    void Finish() {
        for (const Kind& kind : kinds) {
            // The first problem is already described, so three of a kind read "(and 2 more like
            // it)". Calling Finish a second time would add the count again.
            if (kind.count > 1) lines[kind.line] += " (and " + std::to_string(kind.count - 1) + " more like it)";
        }
    }

private:
    struct Kind {
        std::string name;
        std::size_t line;
        std::size_t count;
    };
    std::vector<std::string>& lines;
    std::vector<Kind> kinds;
};

namespace {

// Walks a level string cell by cell as the game's parser does, remembering which columns already
// have an empty cell, so a tile further down in such a column is caught.
class EncodingWalk {
public:
    explicit EncodingWalk(LevelValidator::Tally& problems) : problems(problems) {}

    // Each character other than ';' takes up one cell, bad ones included, so the columns named in
    // later messages stay in step with the string.
    void Step(char symbol, std::size_t offset) {
        if (symbol == ';') {
            EndRow();
            return;
        }
        // The flag keeps this message from being built again for each further cell, so extra rows
        // are reported once and without a count.
        if (row >= LevelValidator::Rows && !tooManyRowsReported) {
            problems.Note("rows", "encodedLevel: a cell in row " + std::to_string(row) + "; a board holds at most " +
                                      std::to_string(LevelValidator::Rows) + " rows");
            tooManyRowsReported = true;
        }
        // Row and column keep growing past the board's edge; this test keeps the index into
        // `emptyAbove` within the array.
        const bool onBoard = row < LevelValidator::Rows && column < LevelValidator::Columns;
        if (symbol >= '0' && symbol <= '9') {
            ++tiles;
            // In "0x;00" the second cell of row 0 is empty, so the tile at row 1, column 1 hangs.
            // "0;00" gives the same result, because EndRow marks the cells a short row leaves out.
            if (onBoard && emptyAbove[static_cast<std::size_t>(column)]) {
                problems.NoteDescribed("hanging", [&] {
                    return "encodedLevel: the tile at " + Cell(row, column) + " hangs below an empty cell";
                });
            }
        } else if (symbol == 'x') {
            if (onBoard) emptyAbove[static_cast<std::size_t>(column)] = true;
        } else {
            problems.NoteDescribed("character", [&] {
                return "encodedLevel: bad character " + Shown(symbol) + " at offset " + std::to_string(offset) + " (" +
                       Cell(row, column) + "); only 0-9, x and ; belong";
            });
        }
        ++column;
    }

    void Finish() {
        // Closes a last row that has no ';' after it, so that its length is checked too. A string
        // ending in ';' has nothing left open.
        if (column > 0) EndRow();
        if (tiles == 0) problems.Note("tiles", "encodedLevel: no tiles; the level would be won before the first shot");
    }

private:
    void EndRow() {
        if (column > LevelValidator::Columns) {
            problems.NoteDescribed("row", [&] {
                return "encodedLevel: row " + std::to_string(row) + " has " + std::to_string(column) +
                       " cells; a row holds at most " + std::to_string(LevelValidator::Columns);
            });
        }
        // A row that stops early leaves the rest of its cells empty.
        for (int rest = column; rest < LevelValidator::Columns; ++rest) emptyAbove[static_cast<std::size_t>(rest)] = true;
        ++row;
        column = 0;
    }

    LevelValidator::Tally& problems;
    std::array<bool, LevelValidator::Columns> emptyAbove{};
    int row = 0;
    int column = 0;
    int tiles = 0;
    bool tooManyRowsReported = false;
};

// Call it only after IsWholeMember has agreed, since reading a text as a number throws. A missing
// member reads as 0.
long long WholeMember(const nlohmann::ordered_json& level, const char* member) {
    return level.contains(member) ? level[member].get<long long>() : 0;
}

bool IsWholeMember(const nlohmann::ordered_json& level, const char* member, LevelValidator::Tally& problems) {
    // A missing member passes here and is judged by its value of 0. A number written as 3.0 is
    // stored as floating point and does not pass.
    if (!level.contains(member) || level[member].is_number_integer()) return true;
    problems.Note(member, std::string(member) + " is not a whole number");
    return false;
}

void CheckEncodingOf(const std::string& encoded, LevelValidator::Tally& problems) {
    EncodingWalk walk(problems);
    for (std::size_t offset = 0; offset < encoded.size(); ++offset) walk.Step(encoded[offset], offset);
    walk.Finish();
}

void CheckPresetList(const nlohmann::ordered_json& level, LevelValidator::Tally& problems) {
    if (!level.contains("presetNumbers")) return;
    const auto& presets = level["presetNumbers"];
    if (!presets.is_array()) {
        problems.Note("presetNumbers", "presetNumbers is not a list");
        return;
    }
    for (std::size_t index = 0; index < presets.size(); ++index) {
        const auto& preset = presets[index];
        // The name is put together only when a message needs it. For [3, "a", 2.5] the result is
        // one line about presetNumbers[1] with "(and 1 more like it)".
        const auto name = [index] { return "presetNumbers[" + std::to_string(index) + "] "; };
        if (!preset.is_number_integer()) {
            problems.NoteDescribed("preset type", [&] { return name() + "is not a whole number"; });
        } else if (preset.get<long long>() < LevelValidator::MinPreset || preset.get<long long>() > LevelValidator::MaxPreset) {
            problems.NoteDescribed("preset range", [&] {
                return name() + "is " + std::to_string(preset.get<long long>()) + "; preset numbers run from " +
                       std::to_string(LevelValidator::MinPreset) + " to " + std::to_string(LevelValidator::MaxPreset);
            });
        }
    }
}

void CheckLevelMembers(const nlohmann::ordered_json& level, int boardCount, LevelValidator::Tally& problems) {
    if (!level.is_object()) {
        problems.Note("object", "is not a level object");
        // Nothing else can be checked, because looking up members with a default throws on a value
        // that is not an object.
        return;
    }
    if (level.contains("encodedLevel") && !level["encodedLevel"].is_string()) {
        problems.Note("encodedLevel", "encodedLevel is not a text");
    } else {
        // A missing string is walked as an empty one and so reported as having no tiles.
        CheckEncodingOf(level.value("encodedLevel", ""), problems);
    }
    if (IsWholeMember(level, "boardNumber", problems)) {
        const long long board = WholeMember(level, "boardNumber");
        if (board < 0 || board >= boardCount) {
            problems.Note("boardNumber", "boardNumber " + std::to_string(board) +
                                             " is unknown; the game has boards 0 to " + std::to_string(boardCount - 1));
        }
    }
    if (IsWholeMember(level, "remainingMoves", problems)) {
        const long long moves = WholeMember(level, "remainingMoves");
        if (moves < LevelValidator::MinMoves || moves > LevelValidator::MaxMoves) {
            // Tells a missing member from a written 0, as both arrive here with the value 0.
            const std::string value = level.contains("remainingMoves") ? std::to_string(moves) + " is out of range"
                                                                        : "is missing (reads as 0)";
            problems.Note("remainingMoves", "remainingMoves " + value + "; moves run from " +
                                                std::to_string(LevelValidator::MinMoves) + " to " + std::to_string(LevelValidator::MaxMoves));
        }
    }
    // Only the type of these two matters; no range is checked, so the answer is not used.
    IsWholeMember(level, "levelNo", problems);
    IsWholeMember(level, "levelOfHardness", problems);
    CheckPresetList(level, problems);
}

}  // namespace

std::vector<LevelProblem> LevelValidator::Validate(const Engine::Storage::JsonView& list) const {
    const nlohmann::ordered_json& levels = Engine::Storage::BoundedJson::Node(list);
    std::vector<LevelProblem> found;
    for (std::size_t position = 0; position < levels.size(); ++position) {
        std::vector<std::string> lines;
        Tally problems(lines);
        CheckLevelMembers(levels[position], boardCount, problems);
        problems.Finish();
        // The lines are moved out after Finish, when the tally no longer writes to them. A level
        // without problems adds nothing.
        for (auto& message : lines) found.push_back(LevelProblem{position, std::move(message)});
    }
    return found;
}

}  // namespace Tools::Levels
