/*
 * Draws a level given as JSON into raw bytes, four to a pixel, and checks the two outcomes. A
 * valid level gives a full picture and no problem. A bad one gives no bytes and a one-line problem
 * that names the field. BusSystem's static state is reset before each drawing and at the end, so
 * neither drawing sees what the other left.
 */
#include "Session/LevelPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Main/BusSystem.h"

namespace Session {
namespace {

// One pixel's four bytes, for counting the colours of a picture.
std::vector<std::uint32_t> Pixels(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> pixels;
    for (std::size_t at = 0; at + 3 < bytes.size(); at += 4) {
        pixels.push_back(static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    // std::unique drops only equal neighbours, so the pixels are sorted first. What remains is one
    // entry for each colour.
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

TEST(LevelPicture, DrawsTheLevelAsThePlayerFirstSeesItOrSaysWhyNot) {
    Src::Framework::Main::BusSystem::ResetForTests();
    LevelPicture picture(180, 280);
    std::string problem;
    const std::vector<std::uint8_t> drawn =
        picture.Draw(R"({"encodedLevel":"5x3;7;","remainingMoves":3,"presetNumbers":[5,3]})", problem);
    EXPECT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(drawn.size(), std::size_t{180} * 280 * 4);
    // The room, the board, its tiles and their digits: far more than a blank picture's one colour.
    EXPECT_GT(Pixels(drawn).size(), 20u);

    // The same picture object is used again, so a refusal must hold even after a successful
    // drawing.
    Src::Framework::Main::BusSystem::ResetForTests();
    const std::vector<std::uint8_t> refused =
        picture.Draw(R"({"encodedLevel":"5;","remainingMoves":3,"presetNumbers":[10]})", problem);
    EXPECT_TRUE(refused.empty());
    EXPECT_NE(problem.find("presetNumbers"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    Src::Framework::Main::BusSystem::ResetForTests();
}

}  // namespace
}  // namespace Session
