#pragma once

#include <filesystem>
#include <string>

#include "ReportEntry.h"

namespace Tools::Levels {

// One level's own picture for the report: its preset numbers and moves, and its shortest win drawn
// step by step, a small board before each shot with the number shot and an arrow under its column,
// then the board it leaves. (The contact sheet shows the level as the game draws it.)
class WinStrip {
public:
    static constexpr int CellSize = 15;
    static constexpr int BoardSize = 9 * CellSize;

    // "level-N.png", N the player's level number.
    static std::string FileName(const ReportEntry& entry);
    // False with `problem` naming the file when the picture cannot be drawn or written.
    static bool Write(const ReportEntry& entry, const std::filesystem::path& path, std::string& problem);
};

}  // namespace Tools::Levels
