/*
 * Lays levels out as a grid of pictures with captions and saves each page as a PNG. Write sizes a
 * page from the number of levels on it, pastes the header, then places each level's frame, picture
 * and caption. Header, captions and blanks are drawn as panels of their own, and each is pasted
 * into a rectangle of exactly its panel's size, so the size constants bind the drawing and the
 * layout together.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Platform/Sdl/ImageCanvas.h"
#include "Session/LevelPicture.h"
#include "PicturePanel.h"
#include "ReportText.h"
#include "Framework/UI/Palette.h"

namespace Tools::Levels {

namespace {

using Src::Framework::UI::Palette;

constexpr int PictureWidth = 270;
constexpr int PictureHeight = 420;
constexpr int CaptionHeight = 84;
constexpr int CellWidth = PictureWidth;
constexpr int CellHeight = PictureHeight + CaptionHeight;
constexpr int Gap = 14;
constexpr int Margin = 18;
constexpr int HeaderHeight = 58;
// The frame lies outside the cell, so it has to stay under half of Gap: two neighbouring frames
// take 4 + 4 of the 14 pixels and leave 6 between them.
constexpr int FrameWidth = 4;

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string ResultLine(const ReportEntry& entry) {
    // Asked before the verdict, so a level that cannot be played is never described by a search
    // result.
    if (!entry.Playable()) return "cannot be played";
    switch (entry.solved.verdict) {
        case SolveVerdict::Won:
            return "win in " + std::to_string(entry.solved.shots.size()) + "  \xC2\xB7  difficulty " +
                   entry.difficulty.sensible.Text();
        case SolveVerdict::Lost:
            return "NO WIN with its presets";
        case SolveVerdict::Unknown:
            break;
    }
    return "no win found: search stopped";
}

std::vector<std::uint8_t> Caption(const ReportEntry& entry) {
    // The same test decides the frame in Write, so caption and frame turn red together. The text
    // colours below switch with it.
    const bool red = !entry.Won();
    PicturePanel panel(CellWidth, CaptionHeight, red ? Palette::Alarm : Palette::Panel);
    panel.AddText("Level " + std::to_string(entry.number), 10, 17,
                  15, Palette::Text, true);
    if (entry.breather) {
        panel.AddText("breather", CellWidth - 10, 17, 14, red ? Palette::Text : Palette::Digits[5], true,
                      Engine::Render::TextAlignment::Right);
    }
    panel.AddText(Plural(entry.moves, "move") + "  \xC2\xB7  " + Plural(entry.presets, "preset") + "  \xC2\xB7  " +
                      Plural(entry.tiles, "tile"),
                  10, 42, 13, red ? Palette::Text : Palette::TextDim);
    panel.AddText(ResultLine(entry), 10, 66, 14, red ? Palette::Text : Palette::Accent, true);
    return panel.Draw();
}

std::vector<std::uint8_t> Header(const std::string& text, int width) {
    PicturePanel panel(width, HeaderHeight, Palette::Background);
    panel.AddText(text, 0, HeaderHeight * 0.5f, 22, Palette::Text, true);
    panel.AddText("red: no win known with the preset numbers", static_cast<float>(width), HeaderHeight * 0.5f, 16,
                  Palette::Alarm, true, Engine::Render::TextAlignment::Right);
    return panel.Draw();
}

// A grey stand-in for a level the game refuses, so the sheet keeps its order.
std::vector<std::uint8_t> Blank() {
    PicturePanel panel(PictureWidth, PictureHeight, Palette::Letterbox);
    panel.AddText("not playable", PictureWidth * 0.5f, PictureHeight * 0.5f, 18, Palette::Alarm, true,
                  Engine::Render::TextAlignment::Center);
    return panel.Draw();
}

}  // namespace

// Pages count from 0 but names from 1, and the first carries no number: page 1 is "levels-2.png".
std::string ContactSheet::PageName(std::size_t page) {
    return page == 0 ? "levels.png" : "levels-" + std::to_string(page + 1) + ".png";
}

std::vector<std::string> ContactSheet::Write(const std::vector<ReportEntry>& entries, const std::string& title,
                                             const std::filesystem::path& folder, std::string& problem) {
    std::vector<std::string> names;
    Session::LevelPicture picture(PictureWidth, PictureHeight);
    // Rounds up: 51 levels give (51 + 49) / 50 = 2 pages. An empty list gives 0, raised to 1, so a
    // sheet is still written.
    const std::size_t pages = std::max<std::size_t>(1, (entries.size() + LevelsPerPage - 1) / LevelsPerPage);
    for (std::size_t page = 0; page < pages; ++page) {
        const std::size_t first = page * LevelsPerPage;
        // The inner min keeps the unsigned subtraction from dropping below zero. With 51 levels
        // the second page gets min(50, 51 - 50) = 1.
        const std::size_t count = std::min(LevelsPerPage, entries.size() - std::min(entries.size(), first));
        // A page with fewer than ten levels gets narrower, and an empty one stays one cell wide.
        const int columns = static_cast<int>(std::clamp<std::size_t>(count, 1, PicturesPerRow));
        const int rows = static_cast<int>(std::max<std::size_t>(1, (count + PicturesPerRow - 1) / PicturesPerRow));
        // Gaps lie only between columns, so ten columns take 36 + 2700 + 126 = 2862 pixels.
        const int width = 2 * Margin + columns * CellWidth + (columns - 1) * Gap;
        // Each row brings a gap below it, the last one too: five rows take 18 + 58 + 5 * 518 + 18
        // = 2684 pixels.
        const int height = Margin + HeaderHeight + rows * (CellHeight + Gap) + Margin;
        Engine::Platform::Sdl::ImageCanvas canvas(width, height, Palette::Background);
        // The count is tested first because an empty page has no first or last entry to read.
        const std::string levelsShown =
            count == 0 ? std::string("no levels")
                       : "levels " + std::to_string(entries[first].number) + " to " +
                             std::to_string(entries[first + count - 1].number);
        const std::string heading = title + "  \xC2\xB7  " + levelsShown + "  \xC2\xB7  page " +
                                    std::to_string(page + 1) + " of " + std::to_string(pages);
        canvas.Paste(Margin, Margin, width - 2 * Margin, HeaderHeight, Header(heading, width - 2 * Margin));
        for (std::size_t index = 0; index < count; ++index) {
            const ReportEntry& entry = entries[first + index];
            // Index 13 is column 3 of row 1, which puts its corner at x = 18 + 3 * 284 = 870 and y
            // = 76 + 518 = 594.
            const int x = Margin + static_cast<int>(index % PicturesPerRow) * (CellWidth + Gap);
            const int y = Margin + HeaderHeight + static_cast<int>(index / PicturesPerRow) * (CellHeight + Gap);
            // Painted before the picture and the caption, which cover its middle and leave a
            // border of four pixels.
            if (!entry.Won()) {
                canvas.FillRectangle(x - FrameWidth, y - FrameWidth, CellWidth + 2 * FrameWidth,
                                     CellHeight + 2 * FrameWidth, Palette::Alarm);
            }
            std::string refused;
            std::vector<std::uint8_t> pixels = entry.Playable() ? picture.Draw(entry.level.Dump(), refused) : Blank();
            // An empty result means no picture could be drawn; the blank holds the place, and the
            // caption still follows the entry.
            if (pixels.empty()) pixels = Blank();
            canvas.Paste(x, y, PictureWidth, PictureHeight, pixels);
            canvas.Paste(x, y + PictureHeight, CellWidth, CaptionHeight, Caption(entry));
        }
        const std::string name = PageName(page);
        // The first page that cannot be saved ends the run with no names, while pages saved before
        // it stay in the folder.
        if (!canvas.SavePng(folder / name, &problem)) return {};
        names.push_back(name);
    }
    return names;
}

}  // namespace Tools::Levels
