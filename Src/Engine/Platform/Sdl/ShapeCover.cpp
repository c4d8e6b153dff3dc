#include "Engine/Platform/Sdl/ShapeCover.h"

#include <algorithm>
#include <cmath>

namespace Engine::Platform::Sdl {

namespace {

// Answers for shapes in motion pile up; past this many they are forgotten and worked out again.
constexpr std::size_t MostAnswers = 4096;

// Distance from a pixel centre to the shape's outline, negative inside, the way ShapeRaster measures it.
float Distance(const PixelShape& shape, float x, float y) {
    const float halfWidth = static_cast<float>(shape.width) * 0.5f;
    const float halfHeight = static_cast<float>(shape.height) * 0.5f;
    const float round = std::clamp(static_cast<float>(shape.radiusQuarters) * 0.25f, 0.0f, std::min(halfWidth, halfHeight));
    const float outX = std::fabs(x - (static_cast<float>(shape.x) + halfWidth)) - (halfWidth - round);
    const float outY = std::fabs(y - (static_cast<float>(shape.y) + halfHeight)) - (halfHeight - round);
    const float cornerX = std::max(outX, 0.0f);
    const float cornerY = std::max(outY, 0.0f);
    return std::sqrt(cornerX * cornerX + cornerY * cornerY) + std::min(std::max(outX, outY), 0.0f) - round;
}

}  // namespace

std::size_t ShapeCover::QuestionHash::operator()(const Question& q) const {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const int part : {q.front.width, q.front.height, q.front.radiusQuarters, q.backWidth, q.backHeight,
                           q.backRadiusQuarters, q.offsetX, q.offsetY}) {
        hash = (hash ^ static_cast<std::uint32_t>(part)) * 0x100000001b3ULL;
    }
    return static_cast<std::size_t>(hash);
}

bool ShapeCover::Hides(const PixelShape& front, const PixelShape& back) {
    // The back's box must lie inside the front's: most pairs end here, with no work to keep.
    if (back.x < front.x || back.y < front.y || back.x + back.width > front.x + front.width ||
        back.y + back.height > front.y + front.height || back.width <= 0 || back.height <= 0) {
        return false;
    }
    // Only the sizes and where the back sits in the front matter, not where both are on the screen.
    const Question question{{0, 0, front.width, front.height, front.radiusQuarters},
                            back.width, back.height, back.radiusQuarters, back.x - front.x, back.y - front.y};
    if (const auto found = answers.find(question); found != answers.end()) return found->second;
    if (answers.size() >= MostAnswers) answers.clear();
    const bool hidden = Work(question.front, {question.offsetX, question.offsetY, back.width, back.height,
                                              back.radiusQuarters});
    answers.emplace(question, hidden);
    return hidden;
}

bool ShapeCover::Work(const PixelShape& front, const PixelShape& back) {
    // Inside its box and away from its corners the front covers every pixel fully, so only the pixels
    // of the back that lie in the front's corner squares can show through.
    const int corner = std::min({(front.radiusQuarters + 3) / 4, front.width / 2 + 1, front.height / 2 + 1});
    const int columns[2][2] = {{front.x, front.x + corner}, {front.x + front.width - corner, front.x + front.width}};
    const int rows[2][2] = {{front.y, front.y + corner}, {front.y + front.height - corner, front.y + front.height}};
    for (const auto& columnRange : columns) {
        for (const auto& rowRange : rows) {
            for (int row = std::max(rowRange[0], back.y); row < std::min(rowRange[1], back.y + back.height); ++row) {
                for (int column = std::max(columnRange[0], back.x); column < std::min(columnRange[1], back.x + back.width);
                     ++column) {
                    const float x = static_cast<float>(column) + 0.5f;
                    const float y = static_cast<float>(row) + 0.5f;
                    // The back touches the pixel at all when it covers more than nothing of it; the front
                    // must then cover all of it.
                    if (Distance(back, x, y) < 0.5f && Distance(front, x, y) > -0.5f) return false;
                }
            }
        }
    }
    return true;
}

}  // namespace Engine::Platform::Sdl
