#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Engine::Platform::Sdl {

// A rounded rectangle as it lands in whole pixels: its box, and its corner radius in quarter pixels.
struct PixelShape {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int radiusQuarters = 0;

    // Declared here, before any use, so that every compiler can default the comparisons built on it.
    friend bool operator==(const PixelShape&, const PixelShape&) = default;
};

// Whether an opaque rounded rectangle drawn later hides an earlier one completely: every pixel the
// earlier one would touch at all is one the later one covers fully, so drawing the earlier one
// changes nothing that can be seen. Pixels are judged as the shape textures are made (by the distance
// from the pixel's centre to the outline), so the answer is exact, never a guess. Answers are kept:
// a board asks the same few questions every frame.
class ShapeCover {
public:
    bool Hides(const PixelShape& front, const PixelShape& back);

private:
    struct Question {
        PixelShape front;
        int backWidth;
        int backHeight;
        int backRadiusQuarters;
        int offsetX;
        int offsetY;
        friend bool operator==(const Question&, const Question&) = default;
    };
    struct QuestionHash {
        std::size_t operator()(const Question& question) const;
    };

    static bool Work(const PixelShape& front, const PixelShape& back);

    std::unordered_map<Question, bool, QuestionHash> answers;
};

}  // namespace Engine::Platform::Sdl
