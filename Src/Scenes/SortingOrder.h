/*
 * Fixes the drawing layers as plain integers, from the board frame at 0 up to panel text at 62,
 * with a higher number drawn in front.
 */
#pragma once

namespace Scenes {

// Drawing layers of the game, back to front.
struct SortingOrder {
    static constexpr int BoardFrame = 0;
    static constexpr int BoardFace = 1;
    static constexpr int CellSlot = 2;
    static constexpr int Beam = 5;
    static constexpr int TileBack = 10;
    static constexpr int TileFace = 11;
    static constexpr int TileText = 12;
    static constexpr int Ghost = 15;
    static constexpr int PlayerBack = 20;
    static constexpr int PlayerFace = 21;
    static constexpr int PlayerText = 22;
    static constexpr int Effects = 30;
    static constexpr int Hud = 40;
    static constexpr int HudText = 42;
    static constexpr int Praise = 50;
    // Stays far below HouseAdCard::SortingOrder, 1000, so an advertisement covers open panels.
    static constexpr int Panel = 60;
    static constexpr int PanelText = 62;
};

}  // namespace Scenes
