/*
 * Builds the tiles of a level string into the board's columns. Init must have stored the board
 * before Parse runs. Parse walks the string once, tracking the current column and row, and passes
 * each cell to ReadCell, which drops what does not fit and hands a digit to CreateTile. The shared
 * delay grows with each tile made, so it is both the next tile's start time and the value the
 * caller gets back. Faults gather in a FaultLog and are logged together at the end.
 */
#include "Framework/GameBoard/NumberSystem/NumberParser.h"

#include <cctype>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

namespace Src::Framework::GameBoard::NumberSystem {

namespace {

bool IsDigit(char symbol) { return symbol >= '0' && symbol <= '9'; }

// The cast is needed because isprint is undefined for negative values, which a plain char can
// hold.
std::string Shown(char symbol) {
    if (std::isprint(static_cast<unsigned char>(symbol))) return std::string("'") + symbol + "'";
    return "with code " + std::to_string(static_cast<unsigned char>(symbol));
}

}  // namespace

// Everything a level string got wrong in one parse, so that a bad level costs one log line, not 81.
class NumberParser::FaultLog {
public:
    // Faults are told apart by their text alone; a repeat raises the count and leaves the first
    // index. On a nine-column board, first-row cells at 9, 10 and 11 give one entry: count 3,
    // index 9.
    void Note(const std::string& what, std::size_t at) {
        for (Fault& fault : faults) {
            if (fault.what == what) {
                ++fault.count;
                return;
            }
        }
        faults.push_back({what, 1, at});
    }

    void Report(const std::string& levelName) const {
        if (faults.empty()) return;
        std::string text = "Level string of " + levelName + " does not fit the board; left out:";
        for (const Fault& fault : faults) {
            text += " " + fault.what + " (" + std::to_string(fault.count) + " in all, the first at index " +
                    std::to_string(fault.firstAt) + ")";
            // Comparing addresses finds the last entry only because the loop variable is a
            // reference into the vector.
            text += &fault == &faults.back() ? "" : ";";
        }
        Engine::Log::Warning(text);
    }

private:
    struct Fault {
        std::string what;
        int count;
        std::size_t firstAt;
    };
    std::vector<Fault> faults;
};

// Nothing is cleared here or in Parse, so the columns should be empty: a leftover tile makes a new
// one for row 0 fail the depth test in ReadCell.
void NumberParser::Init(std::vector<Column>& columns, int rowCount, std::string name) {
    boardColumns = &columns;
    boardRowCount = rowCount;
    levelName = std::move(name);
}

void NumberParser::Parse(const std::string* encodedLevel, float& delayTime) {
    if (encodedLevel != nullptr) {
        Parse(*encodedLevel, delayTime);
        return;
    }
    delayTime = 0.0f;
    Engine::Log::Warning("There is no level string for " + levelName + "; its board stays empty");
}

void NumberParser::Parse(const std::string& encodedLevel, float& delayTime) {
    delayTime = 0.0f;
    if (!IsReady()) return;
    FaultLog faults;
    int column = 0;
    int row = 0;
    // In "12;x3" the 3 lands in column 1, row 1, right below the 2. The tiles start at 0, 0.015
    // and 0.03, and delayTime ends at 0.045.
    for (std::size_t at = 0; at < encodedLevel.size(); ++at) {
        const char symbol = encodedLevel[at];
        if (symbol == ';') {
            column = 0;
            ++row;
        } else if (symbol != 'x' && !IsDigit(symbol)) {
            // An unknown character uses up no column: in "1?2" the 2 lands in column 1.
            faults.Note("unknown character " + Shown(symbol), at);
        } else if (!ReadCell(symbol, column++, row, at, faults, delayTime)) {
            // Every later tile would use the same template; the faults noted so far are still
            // reported.
            break;
        }
    }
    faults.Report(levelName);
}

bool NumberParser::ReadCell(char symbol, int column, int row, std::size_t at, FaultLog& faults, float& delayTime) {
    if (row >= boardRowCount) {
        faults.Note("cells below the last row", at);
        return true;
    }
    if (column >= ColumnCount()) {
        faults.Note("cells past the last column", at);
        return true;
    }
    // Tested after the bounds, so an "x" outside the board is reported as well.
    if (symbol == 'x') return true;
    // A tile's index in its column is its row, so a tile can only hang right below the column's last one.
    if (static_cast<int>((*boardColumns)[column].NumberList.size()) != row) {
        faults.Note("tiles below an empty cell", at);
        return true;
    }
    if (!CreateTile(symbol, column, row, delayTime)) return false;
    // Raised only for a tile that was made, so dropped cells leave no pause in the sequence.
    delayTime += TileStagger;
    return true;
}

bool NumberParser::CreateTile(char digit, int column, int row, float delayTime) {
    const Engine::Vector3 position = BoardGeometry::CellCenter(column, row, ColumnCount(), boardRowCount);
    Engine::SceneObject& tileObject = GetWorld().Instantiate(NumberTemplate, position, NumberParent.Get());
    NumberTransform* tile = tileObject.GetComponent<NumberTransform>();
    if (tile == nullptr) {
        Engine::Log::Error("Number parser on '" + Object().Name() + "' stopped building " + levelName +
                           ": its tile template has no NumberTransform");
        GetWorld().Destroy(tileObject);
        return false;
    }
    // Number must be set before SetText, which picks the colours by it.
    tile->Number = digit - '0';
    tile->Row = row;
    tile->SetText(std::string(1, digit));
    // ScaleUp grows from the current scale, so the tile has to be shrunk first or it would show at
    // once.
    tileObject.SetLocalScale(Engine::Vector3::Zero());
    tile->ScaleUp(delayTime);
    (*boardColumns)[column].NumberList.emplace_back(*tile);
    return true;
}

bool NumberParser::IsReady() const {
    if (boardColumns == nullptr) {
        Engine::Log::Error("Number parser on '" + Object().Name() + "' cannot build " + levelName +
                           ": it was given no board (Init)");
        return false;
    }
    if (!NumberTemplate) {
        Engine::Log::Error("Number parser on '" + Object().Name() + "' cannot build " + levelName +
                           ": it has no tile template");
        return false;
    }
    return true;
}

// Dereferences the board, so IsReady must have passed first.
int NumberParser::ColumnCount() const { return static_cast<int>(boardColumns->size()); }

}  // namespace Src::Framework::GameBoard::NumberSystem
