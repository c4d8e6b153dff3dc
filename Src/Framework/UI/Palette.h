#pragma once

#include <array>

#include "Engine/Core/Color.h"

namespace Src::Framework::UI {

// The game's colours: a calm dark night-blue room, a slate board, and a bright colour per digit so
// that equal numbers are spotted at a glance.
class Palette {
public:
    Palette() = delete;

    static constexpr Engine::Color Background = Engine::Color::FromBytes(18, 20, 30);
    static constexpr Engine::Color Letterbox = Engine::Color::FromBytes(8, 9, 14);
    static constexpr Engine::Color BoardFrame = Engine::Color::FromBytes(44, 50, 72);
    static constexpr Engine::Color BoardFace = Engine::Color::FromBytes(28, 32, 47);
    static constexpr Engine::Color CellSlot = Engine::Color::FromBytes(36, 41, 60);
    static constexpr Engine::Color Panel = Engine::Color::FromBytes(33, 37, 55);
    static constexpr Engine::Color PanelEdge = Engine::Color::FromBytes(64, 72, 104);
    static constexpr Engine::Color Text = Engine::Color::FromBytes(236, 239, 247);
    static constexpr Engine::Color TextDim = Engine::Color::FromBytes(150, 158, 186);
    static constexpr Engine::Color Accent = Engine::Color::FromBytes(255, 202, 87);
    static constexpr Engine::Color Alarm = Engine::Color::FromBytes(255, 82, 82);
    // A tile the aim (or a landing) would clear keeps a dark face with a gold ring round it, so its
    // white digit stays as readable as on any tile.
    static constexpr Engine::Color Matched = Engine::Color::FromBytes(20, 22, 36);
    static constexpr Engine::Color MatchedEdge = Engine::Color::FromBytes(255, 204, 64);
    static constexpr Engine::Color Beam = Engine::Color::FromBytes(255, 255, 255, 38);
    static constexpr Engine::Color GhostValid = Engine::Color::FromBytes(255, 255, 255, 70);
    static constexpr Engine::Color GhostValidEdge = Engine::Color::FromBytes(255, 255, 255, 150);
    static constexpr Engine::Color GhostInvalid = Engine::Color::FromBytes(255, 82, 82, 70);
    static constexpr Engine::Color GhostInvalidEdge = Engine::Color::FromBytes(255, 82, 82, 160);

    // Index = digit. 0 never appears in a well-made level but still gets a quiet grey. The nine are
    // told apart by lightness as much as by hue, so they stay apart for players who see red and green,
    // or blue and yellow, alike.
    static constexpr std::array<Engine::Color, 10> Digits = {
        Engine::Color::FromBytes(120, 126, 146),  // 0 grey
        Engine::Color::FromBytes(202, 104, 29),   // 1 burnt orange
        Engine::Color::FromBytes(231, 173, 0),    // 2 amber
        Engine::Color::FromBytes(250, 230, 60),   // 3 lemon
        Engine::Color::FromBytes(45, 155, 99),    // 4 green
        Engine::Color::FromBytes(76, 210, 250),   // 5 sky
        Engine::Color::FromBytes(0, 81, 138),     // 6 deep blue
        Engine::Color::FromBytes(160, 130, 190),  // 7 lilac
        Engine::Color::FromBytes(92, 29, 176),    // 8 violet
        Engine::Color::FromBytes(190, 245, 205),  // 9 mint
    };

    // The digit's own colour on its tile: dark on the light faces, light on the dark ones, whichever
    // reads better.
    static constexpr Engine::Color InkDark = Engine::Color::FromBytes(18, 20, 30);
    static constexpr Engine::Color InkLight = Text;
    static constexpr std::array<Engine::Color, 10> DigitInk = {
        InkDark, InkDark, InkDark, InkDark, InkDark, InkDark, InkLight, InkDark, InkLight, InkDark,
    };

    // The palette of the menu's colour-blind switch. Light and dark faces take turns, and no two warm
    // colours of like lightness sit side by side, so the nine stay further apart under red-green and
    // blue-yellow colour blindness than the standard ones do.
    static constexpr std::array<Engine::Color, 10> ColourBlindDigits = {
        Engine::Color::FromBytes(120, 126, 146),  // 0 grey
        Engine::Color::FromBytes(60, 20, 250),    // 1 ultramarine
        Engine::Color::FromBytes(95, 155, 190),   // 2 steel blue
        Engine::Color::FromBytes(250, 225, 30),   // 3 yellow
        Engine::Color::FromBytes(160, 0, 90),     // 4 wine
        Engine::Color::FromBytes(205, 130, 110),  // 5 clay
        Engine::Color::FromBytes(240, 65, 0),     // 6 vermilion
        Engine::Color::FromBytes(30, 245, 220),   // 7 aqua
        Engine::Color::FromBytes(195, 255, 145),  // 8 pale lime
        Engine::Color::FromBytes(125, 45, 175),   // 9 purple
    };
    static constexpr std::array<Engine::Color, 10> ColourBlindDigitInk = {
        InkDark, InkLight, InkDark, InkDark, InkLight, InkDark, InkDark, InkDark, InkDark, InkLight,
    };

    // The faces and inks of the ten digits in one palette.
    struct DigitColours {
        const std::array<Engine::Color, 10>& Faces;
        const std::array<Engine::Color, 10>& Ink;
    };
    static constexpr DigitColours TileColours(bool colourBlind) {
        return colourBlind ? DigitColours{ColourBlindDigits, ColourBlindDigitInk} : DigitColours{Digits, DigitInk};
    }
    // The palette the player chose in the menu.
    static DigitColours ChosenTileColours();

    // A lighter face for the tile's foreground, a darker rim for its background.
    static constexpr Engine::Color Rim(Engine::Color digit) {
        return {digit.r * 0.62f, digit.g * 0.62f, digit.b * 0.62f, 1.0f};
    }
};

}  // namespace Src::Framework::UI
