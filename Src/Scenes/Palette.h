#pragma once

#include <array>

#include "Engine/Core/Color.h"

namespace Scenes {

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
    static constexpr Engine::Color Matched = Engine::Color::FromBytes(255, 255, 255);
    static constexpr Engine::Color MatchedEdge = Engine::Color::FromBytes(255, 226, 140);
    static constexpr Engine::Color Beam = Engine::Color::FromBytes(255, 255, 255, 38);
    static constexpr Engine::Color GhostValid = Engine::Color::FromBytes(255, 255, 255, 70);
    static constexpr Engine::Color GhostValidEdge = Engine::Color::FromBytes(255, 255, 255, 150);
    static constexpr Engine::Color GhostInvalid = Engine::Color::FromBytes(255, 82, 82, 70);
    static constexpr Engine::Color GhostInvalidEdge = Engine::Color::FromBytes(255, 82, 82, 160);

    // Index = digit. 0 never appears in a well-made level but still gets a quiet grey.
    static constexpr std::array<Engine::Color, 10> Digits = {
        Engine::Color::FromBytes(120, 126, 146),  // 0
        Engine::Color::FromBytes(239, 83, 80),    // 1 coral red
        Engine::Color::FromBytes(255, 145, 0),    // 2 orange
        Engine::Color::FromBytes(240, 196, 25),   // 3 amber
        Engine::Color::FromBytes(124, 179, 66),   // 4 green
        Engine::Color::FromBytes(0, 172, 160),    // 5 teal
        Engine::Color::FromBytes(33, 150, 243),   // 6 blue
        Engine::Color::FromBytes(103, 88, 220),   // 7 indigo
        Engine::Color::FromBytes(171, 71, 188),   // 8 violet
        Engine::Color::FromBytes(236, 64, 122),   // 9 pink
    };

    // A lighter face for the tile's foreground, a darker rim for its background.
    static constexpr Engine::Color Rim(Engine::Color digit) {
        return {digit.r * 0.62f, digit.g * 0.62f, digit.b * 0.62f, 1.0f};
    }
};

}  // namespace Scenes
