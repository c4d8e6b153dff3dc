// The level string a level file or the database gives: any text either reads as a board or is
// refused, and a board read back from its own encodings is the same board.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "Framework/GameBoard/Rules/Board.h"

using Src::Framework::GameBoard::Rules::Board;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto board = Board::FromEncoded(Fuzz::AsText(data, size));
    if (!board) return 0;
    Fuzz::Require(board->TileCount() <= Board::FullTileCount, "a board holds at most 81 tiles");
    const auto full = Board::FromEncoded(board->Encode());
    Fuzz::Require(full && *full == *board, "Encode reads back as the same board");
    const auto compact = Board::FromEncoded(board->EncodeCompact());
    Fuzz::Require(compact && *compact == *board, "EncodeCompact reads back as the same board");
    return 0;
}
