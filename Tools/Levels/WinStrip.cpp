/*
 * Draws one level's picture as a PNG: a heading with its figures, then a row of small boards.
 * Write decodes the start board, works out the panel's size from the number of shots, and replays
 * the shots on a copy of the board, calling DrawBoard before each one is played. A level without a
 * known win gets its start board alone.
 */
#include "WinStrip.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/Turn.h"
#include "PicturePanel.h"
#include "ReportText.h"
#include "Framework/UI/Palette.h"

namespace Tools::Levels {

namespace {

using Engine::Render::TextAlignment;
using Src::Framework::UI::Palette;
using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::Turn;

constexpr int Margin = 16;
constexpr int Gap = 14;
constexpr int HeaderHeight = 64;
// The extra 56 holds the arrow and the number under the board: the board starts 4 down, and the
// number is placed at 4 + 135 + 6 + 30 = 175 of these 191 pixels.
constexpr int StepHeight = WinStrip::BoardSize + 56;
// Bounds the picture's width: 24 shots make 25 boards of 149 pixels each with their gap, 3757
// pixels with the margins.
constexpr int MostSteps = 24;

// A small board as the rules see it, its top-left corner at x, y; `shot` is the column about to be shot
// (-1: none), marked by an arrow under it with the number.
void DrawBoard(PicturePanel& panel, const Board& board, float x, float y, int shot, int number) {
    const float cell = WinStrip::CellSize;
    panel.AddRectangle(x - 2, y - 2, WinStrip::BoardSize + 4, WinStrip::BoardSize + 4, Palette::BoardFrame, 0.04f);
    panel.AddRectangle(x, y, WinStrip::BoardSize, WinStrip::BoardSize, Palette::BoardFace);
    for (int column = 0; column < Board::ColumnCount; ++column) {
        // The beam is added before the column's tiles so that it lies behind them.
        if (column == shot) {
            panel.AddRectangle(x + column * cell, y, cell, WinStrip::BoardSize, Palette::Beam);
        }
        for (int row = 0; row < board.Count(column); ++row) {
            const int digit = board.At(column, row);
            // The digit indexes both colour tables below, so a value outside 0 to 9 is left as an
            // empty cell.
            if (digit < 0 || digit > 9) continue;
            // A tile is inset by one pixel on each side, 13 pixels in a cell of 15, which leaves a
            // thin line between neighbours.
            const float left = x + column * cell + 1;
            const float top = y + row * cell + 1;
            const auto face = Palette::Digits[static_cast<std::size_t>(digit)];
            panel.AddRectangle(left, top, cell - 2, cell - 2, face, 0.2f);
            panel.AddText(std::to_string(digit), left + (cell - 2) * 0.5f, top + (cell - 2) * 0.5f, 10,
                          Palette::DigitInk[static_cast<std::size_t>(digit)], true, TextAlignment::Center);
        }
    }
    // The closing board has no shot to point at.
    if (shot < 0) return;
    // The middle of the shot column: column 4 gives x + 60 + 7.5.
    const float middle = x + shot * cell + cell * 0.5f;
    const float below = y + WinStrip::BoardSize + 6;
    panel.AddRectangle(middle - 1.5f, below + 8, 3, 10, Palette::Accent);
    panel.AddText("\xE2\x96\xB2", middle, below + 6, 12, Palette::Accent, true, TextAlignment::Center);
    panel.AddText(std::to_string(number), middle, below + 30, 15, Palette::Accent, true, TextAlignment::Center);
}

std::string PresetText(const std::vector<int>& presets) {
    std::string text;
    // The space goes before each number but the first, so 3 and 7 give "3 7".
    for (const int number : presets) text += (text.empty() ? "" : " ") + std::to_string(number);
    return text.empty() ? "none" : text;
}

}  // namespace

std::string WinStrip::FileName(const ReportEntry& entry) { return "level-" + std::to_string(entry.number) + ".png"; }

bool WinStrip::Write(const ReportEntry& entry, const std::filesystem::path& path, std::string& problem) {
    // Set before the checks so that each early return below already leaves a message.
    problem = "Cannot write the picture '" + path.string() + "': the level cannot be drawn";
    const nlohmann::ordered_json& level = Engine::Storage::BoundedJson::Node(entry.level);
    const auto start = Board::FromEncoded(level.value("encodedLevel", std::string()));
    // `start` is empty when the text does not decode to a board, so it must be tested before it is
    // dereferenced further down.
    if (!entry.Playable() || !start) return false;
    const std::vector<int> presets = level.value("presetNumbers", std::vector<int>{});
    std::vector<int> shots = entry.Won() ? entry.solved.shots : std::vector<int>{};
    if (shots.size() > static_cast<std::size_t>(MostSteps)) shots.resize(static_cast<std::size_t>(MostSteps));
    // One board before each shot and one after the last. Five shots make 6 boards, a strip of 894
    // pixels and a picture 926 wide.
    const int steps = static_cast<int>(shots.size()) + 1;
    const int stripWidth = steps * (BoardSize + Gap);
    // The heading lines need room even when the strip is short: a single board takes 149 pixels,
    // yet the picture is 832 wide.
    const int width = Margin * 2 + std::max(stripWidth, 800);
    const int height = Margin * 2 + HeaderHeight + StepHeight;

    PicturePanel panel(width, height, Palette::Background);
    if (!panel.IsReady()) return false;
    panel.AddText("Level " + std::to_string(entry.number) + (entry.breather ? "  \xC2\xB7  breather" : ""), Margin,
                  Margin + 12, 20, Palette::Text, true);
    panel.AddText("preset numbers: " + PresetText(presets) + "  \xC2\xB7  " + std::to_string(entry.moves) + " moves (" +
                      std::to_string(entry.SpareMoves()) + " spare, the chooser's)  \xC2\xB7  difficulty " +
                      entry.difficulty.sensible.Text() + ", random player " + entry.difficulty.random.Text(),
                  Margin, Margin + 40, 14, Palette::TextDim);
    const float stripX = Margin;
    const float stripY = Margin + HeaderHeight;
    if (shots.empty()) {
        panel.AddText("no win known with the preset numbers", stripX, stripY + 20, 15, Palette::Alarm, true);
    }
    Board board = *start;
    for (int step = 0; step < steps; ++step) {
        const bool last = step == steps - 1;
        const int column = last ? -1 : shots[static_cast<std::size_t>(step)];
        // Shot and preset share an index, so the list of shots must not be longer than the
        // presets. The closing board has neither, hence -1 and 0.
        const int number = last ? 0 : presets[static_cast<std::size_t>(step)];
        const float x = stripX + step * (BoardSize + Gap);
        panel.AddText(last ? (shots.empty() ? "start" : "won") : "shot " + std::to_string(step + 1), x, stripY - 8, 12,
                      Palette::TextDim);
        DrawBoard(panel, board, x, stripY + 4, column, number);
        // Played after drawing, so each board shows the state its shot meets and the next one
        // shows what that shot left.
        if (!last) Turn::Play(board, column, number, 1);
    }
    return panel.SavePng(path, problem);
}

}  // namespace Tools::Levels
