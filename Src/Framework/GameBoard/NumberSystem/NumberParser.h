#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Template.h"
#include "Framework/GameBoard/Column.h"

namespace Src::Framework::GameBoard::NumberSystem {

// Turns a level string into the board's tiles. The string runs row by row from the top, each row from
// column 0 rightwards: a digit is a tile, "x" an empty cell, ";" ends the row. Tiles pop in one after
// the other. Whatever in the string does not fit the board is left out and reported in one log line.
class NumberParser final : public Engine::Component {
public:
    // The gap between two tiles starting to grow.
    static constexpr float TileStagger = 0.015f;

    // Settings of the scene: the object that holds the tiles, and the tile template, whose root must
    // carry a NumberTransform.
    Engine::Ref<Engine::SceneObject> NumberParent;
    Engine::Template NumberTemplate;

    // Remembers the board for the next Parse; `columns` must outlive it. `levelName` (say "level 12")
    // only names the level in log lines.
    void Init(std::vector<Column>& columns, int rowCount, std::string levelName = "an unnamed level");

    // Creates the tiles into the columns. `delayTime` receives when the last tile starts to grow:
    // TileStagger once for every tile created.
    void Parse(const std::string& encodedLevel, float& delayTime);
    // The same for a level that may have no string at all (nullptr): then the board stays empty.
    void Parse(const std::string* encodedLevel, float& delayTime);

private:
    class FaultLog;

    bool IsReady() const;
    int ColumnCount() const;
    // Returns false when the tile template is broken and parsing cannot go on.
    bool ReadCell(char symbol, int column, int row, std::size_t at, FaultLog& faults, float& delayTime);
    bool CreateTile(char digit, int column, int row, float delayTime);

    std::vector<Column>* boardColumns = nullptr;
    int boardRowCount = 0;
    std::string levelName;
};

}  // namespace Src::Framework::GameBoard::NumberSystem
