#include "Framework/UI/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using Engine::Color;
using Src::Framework::UI::Palette;

// The readability rules players with weaker eyes rely on: WCAG's relative luminance and contrast
// ratio, and the colour-vision simulation of Machado, Oliveira and Fernandes (2009) at full severity.
double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color color) {
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double Contrast(Color a, Color b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

Color Over(Color top, float alpha, Color below) {
    auto mix = [alpha](float a, float b) { return a * alpha + b * (1.0f - alpha); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
}

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

Lab Seen(Color color, const Matrix& vision) {
    const std::array<double, 3> linear = {Linear(color.r), Linear(color.g), Linear(color.b)};
    std::array<double, 3> rgb{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) rgb[row] += vision[row][column] * linear[column];
        rgb[row] = std::clamp(rgb[row], 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Distance(const Lab& a, const Lab& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

constexpr double ReadableText = 4.5;

struct TilePalette {
    const char* name;
    Palette::DigitColours colours;
};
const TilePalette tilePalettes[] = {
    {"standard", Palette::TileColours(false)},
    {"colour-blind", Palette::TileColours(true)},
};

TEST(PaletteTest, EveryDigitReadsAtLeastFourAndAHalfToOneOnItsTileInBothPalettes) {
    // Board tiles and the player's number wear the same looks.
    for (const TilePalette& palette : tilePalettes) {
        for (std::size_t digit = 0; digit < palette.colours.Faces.size(); ++digit) {
            SCOPED_TRACE(std::string(palette.name) + ", digit " + std::to_string(digit));
            EXPECT_GE(Contrast(palette.colours.Ink[digit], palette.colours.Faces[digit]), ReadableText);
        }
    }
}

TEST(PaletteTest, TheAimsHighlightAndGhostKeepTheirDigitsReadable) {
    // The tiles the aim would clear turn to the matched face and take a white digit.
    EXPECT_GE(Contrast(Color::White(), Palette::Matched), ReadableText);
    // The ring round them stands out from the board.
    EXPECT_GE(Contrast(Palette::MatchedEdge, Palette::BoardFace), 3.0);
    // The ghost's face is drawn faint (its colour's alpha, then the ghost's 0.55) over an empty cell;
    // its digit is drawn at full strength.
    const Color ghostFace = Over(Palette::GhostValid, Palette::GhostValid.a * 0.55f, Palette::CellSlot);
    EXPECT_GE(Contrast(Palette::Text, ghostFace), ReadableText);
    const Color fullColumnGhost = Over(Palette::GhostInvalid, Palette::GhostInvalid.a * 0.55f, Palette::Background);
    EXPECT_GE(Contrast(Palette::Text, fullColumnGhost), ReadableText);
}

struct Vision {
    const char* name;
    Matrix matrix;
};
// Normal sight first, then the three common deficiencies.
const Vision visions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The closest two of the nine tile colours as `vision` sees them.
double ClosestPair(const std::array<Color, 10>& faces, const Matrix& vision) {
    double closest = 1e9;
    for (std::size_t first = 1; first <= 9; ++first) {
        for (std::size_t second = first + 1; second <= 9; ++second) {
            closest = std::min(closest, Distance(Seen(faces[first], vision), Seen(faces[second], vision)));
        }
    }
    return closest;
}

TEST(PaletteTest, TheNineTileColoursStayApartForCommonColourBlindnessInBothPalettes) {
    // A CIELAB distance of 12 is far more than a glance needs to tell two flat colours apart.
    constexpr double Apart = 12.0;
    for (const TilePalette& palette : tilePalettes) {
        for (const Vision& vision : visions) {
            for (std::size_t first = 1; first <= 9; ++first) {
                for (std::size_t second = first + 1; second <= 9; ++second) {
                    SCOPED_TRACE(std::string(palette.name) + ", " + vision.name + ": " + std::to_string(first) + " and " +
                                 std::to_string(second));
                    EXPECT_GE(Distance(Seen(palette.colours.Faces[first], vision.matrix),
                                       Seen(palette.colours.Faces[second], vision.matrix)),
                              Apart);
                }
            }
        }
    }
}

TEST(PaletteTest, TheColourBlindPaletteKeepsEveryPairFarApartUnderEachDeficiency) {
    // Twice the distance asked above, so no two tiles of the switch's palette come anywhere near each
    // other; the standard palette's closest pair (2 and 3, amber and lemon) is far nearer.
    constexpr double FarApart = 24.0;
    for (const Vision& vision : visions) {
        if (std::string(vision.name) == "normal") continue;
        SCOPED_TRACE(vision.name);
        const double closest = ClosestPair(Palette::ColourBlindDigits, vision.matrix);
        EXPECT_GE(closest, FarApart);
        EXPECT_GT(closest, ClosestPair(Palette::Digits, vision.matrix)) << "further apart than the standard";
    }
}

TEST(PaletteTest, EveryTileStandsOutFromTheBoardInBothPalettes) {
    for (const TilePalette& palette : tilePalettes) {
        for (int digit = 1; digit <= 9; ++digit) {
            SCOPED_TRACE(std::string(palette.name) + ", digit " + std::to_string(digit));
            EXPECT_GE(Contrast(palette.colours.Faces[static_cast<std::size_t>(digit)], Palette::BoardFace), 1.5);
        }
    }
}

}  // namespace
