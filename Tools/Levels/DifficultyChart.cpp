/*
 * Draws the difficulty of a list of levels as a bar chart with averages and saves it as a picture.
 * Write derives both scales from the scores, then paints in layers: grid, step borders, bars, step
 * averages and finally the dots, so later layers lie on top. Bars are placed by list position,
 * while the averages work on scores padded in front; xOf belongs to the first kind of position and
 * xOfPadded to the second.
 */
#include "DifficultyChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DifficultyCurve.h"
#include "PicturePanel.h"
#include "ReportText.h"
#include "Framework/UI/Palette.h"

namespace Tools::Levels {

namespace {

using Engine::Render::TextAlignment;
using Src::Framework::UI::Palette;

// The margins leave a plot of 1490 by 476 pixels. Title and legend fit in the top one, the grid
// figures in the left one.
constexpr float Left = 80.0f;
constexpr float Right = 30.0f;
constexpr float Top = 104.0f;
constexpr float Bottom = 60.0f;
constexpr Engine::Color LevelColor = Palette::Digits[6];
constexpr Engine::Color BreatherColor = Palette::Digits[5];
constexpr Engine::Color StepColor = Palette::Accent;
constexpr Engine::Color RunColor = Palette::Text;
constexpr Engine::Color Unmeasured = Palette::TextDim.WithAlpha(0.35f);
// The picture's size in pixels.
constexpr int Width = 1600;
constexpr int Height = 640;

// Scores of the measured levels; the others count as the hardest measured level, so a level without a
// figure neither hides a fall nor makes one.
std::vector<double> Scores(const std::vector<ReportEntry>& entries, double& highest) {
    // The highest score has to be known before the list is filled, as it may come after a level
    // without one: 12, none, 20 become 12, 20, 20. With nothing measured, each score is 0.
    highest = 0.0;
    for (const ReportEntry& entry : entries) {
        if (entry.Measured()) highest = std::max(highest, *entry.difficulty.Score());
    }
    std::vector<double> scores;
    for (const ReportEntry& entry : entries) scores.push_back(entry.Measured() ? *entry.difficulty.Score() : highest);
    return scores;
}

// The y given is the middle of the square, and the text starts 8 pixels after its right edge.
void Legend(PicturePanel& panel, float x, float y, Engine::Color color, const std::string& text) {
    panel.AddRectangle(x, y - 7, 14, 14, color, 0.2f);
    panel.AddText(text, x + 22, y, 15, Palette::TextDim);
}

}  // namespace

bool DifficultyChart::Write(const std::vector<ReportEntry>& entries, const std::string& title,
                            const std::filesystem::path& path, std::string& problem) {
    PicturePanel panel(Width, Height, Palette::Background);
    if (!panel.IsReady()) return false;
    panel.AddText(title, Left, 26, 20, Palette::Text, true);
    Legend(panel, Left, 56, LevelColor, "level");
    Legend(panel, Left + 110, 56, BreatherColor, "breather (every tenth level)");
    Legend(panel, Left + 370, 56, Palette::Alarm, "no win known");
    Legend(panel, Left + 540, 56, Unmeasured, "no game won by the sensible player");
    Legend(panel, Left, 80, StepColor, "step of ten levels: average without its breather");
    panel.AddDot(Left + 447, 80, 7, RunColor);
    panel.AddText("average of the ten levels from here on, breathers left out", Left + 462, 80, 15, Palette::TextDim);

    double highest = 0.0;
    const std::vector<double> scores = Scores(entries, highest);
    const float plotWidth = Width - Left - Right;
    const float plotHeight = Height - Top - Bottom;
    // Higher scores get a wider grid, which limits the number of lines: 37 uses steps of 5 up to
    // 40, and 95 uses steps of 20 up to 100.
    const double gridStep = highest > 80.0 ? 20.0 : highest > 40.0 ? 10.0 : 5.0;
    // Rounded up to a whole step so that the top edge is a grid line. The lower bound keeps it
    // above 0 when the highest score is 0, since yOf divides by it.
    const double ceiling = std::max(gridStep, std::ceil(highest / gridStep) * gridStep);
    // Pixels count downwards, so a score of 0 lies at the bottom: with a ceiling of 40, a score of
    // 10 lies at 104 + 476 * 0.75 = 461.
    auto yOf = [&](double score) { return Top + plotHeight * static_cast<float>(1.0 - std::min(score, ceiling) / ceiling); };
    // At least one slot, so an empty list does not divide by zero.
    const std::size_t count = std::max<std::size_t>(entries.size(), 1);
    const float slot = plotWidth / static_cast<float>(count);
    auto xOf = [&](double position) { return Left + slot * static_cast<float>(position); };

    for (double line = 0.0; line <= ceiling + 1e-9; line += gridStep) {
        panel.AddRectangle(Left, yOf(line), plotWidth, 1, Palette::CellSlot);
        panel.AddText(ReportText::Figure(line), Left - 10, yOf(line), 14, Palette::TextDim, false, TextAlignment::Right);
    }
    // Steps of ten run by the player's level numbers: a list that starts at level 21 starts a step, one
    // that starts at level 25 has six levels of its first step. Scores are padded in front to match.
    const int firstNumber = entries.empty() ? 1 : entries.front().number;
    // With steps of ten, a list starting at level 38 gets 37 % 10 = 7 places in front, which
    // leaves three levels in its first step.
    const std::size_t pad = static_cast<std::size_t>(std::max(0, firstNumber - 1)) % DifficultyCurve::StepLength;
    // Filled with the first level's score, as zeros would drag down the average of a first step
    // that is cut short.
    std::vector<double> padded(pad, scores.empty() ? 0.0 : scores.front());
    padded.insert(padded.end(), scores.begin(), scores.end());
    // Takes the padding off again, so the first real level lands on the left edge of the plot.
    const auto xOfPadded = [&](double paddedPosition) { return xOf(paddedPosition - static_cast<double>(pad)); };
    // Rounds up so that an unfinished last step counts: 23 padded scores make 3 steps.
    const std::size_t steps = (padded.size() + DifficultyCurve::StepLength - 1) / DifficultyCurve::StepLength;
    // Longer lists are labelled at 1, 51, 101 and so on. The first level is also labelled if it
    // starts a step.
    const std::size_t labelEvery = entries.size() > 100 ? 50 : 10;
    // Goes one place past the last level to close a step that ends there; that border has no level
    // and so no label.
    for (std::size_t index = 0; index <= entries.size(); ++index) {
        const int number = firstNumber + static_cast<int>(index);
        if ((number - 1) % static_cast<int>(DifficultyCurve::StepLength) != 0) continue;
        panel.AddRectangle(xOf(static_cast<double>(index)), Top, 1, plotHeight, Palette::PanelEdge);
        if (index < entries.size() && ((number - 1) % static_cast<int>(labelEvery) == 0 || index == 0)) {
            panel.AddText(std::to_string(number), xOf(static_cast<double>(index)) + slot * 0.5f, Height - Bottom + 18, 14,
                          Palette::TextDim, false, TextAlignment::Center);
        }
    }
    panel.AddText("level", Left + plotWidth * 0.5f, Height - 18, 15, Palette::TextDim, false, TextAlignment::Center);

    // The other 30 percent of a slot is the gap. With 200 levels a slot is 7.45 pixels and a bar
    // about 5.2.
    const float barWidth = std::max(1.0f, slot * 0.7f);
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const ReportEntry& entry = entries[position];
        const float x = xOf(static_cast<double>(position)) + (slot - barWidth) * 0.5f;
        // Measured is asked again because scores holds a filler for the others. In the colours, a
        // level without a win is red before anything else counts, even when it is a breather.
        const double score = entry.Measured() ? scores[position] : ceiling;
        // No measured win: a faint grey bar to the top.
        const Engine::Color color = !entry.Won()        ? Palette::Alarm
                                    : !entry.Measured() ? Unmeasured
                                    : entry.breather    ? BreatherColor
                                                        : LevelColor;
        const float top = yOf(score);
        // At least one pixel high, so a score of 0 remains visible.
        panel.AddRectangle(x, top, barWidth, std::max(1.0f, Top + plotHeight - top), color);
    }
    for (std::size_t step = 0; step < steps; ++step) {
        // The padded places are not levels; a step of padding alone has no average to show.
        if ((step + 1) * DifficultyCurve::StepLength <= pad) continue;
        const auto average = DifficultyCurve::StepAverage(padded, step);
        if (!average) continue;
        // The line covers only real levels: with 7 padded places and 5 levels, the first step runs
        // from 7 to 10 and the second from 10 to 12.
        const double from = std::max(static_cast<double>(step * DifficultyCurve::StepLength), static_cast<double>(pad));
        const double to = std::min<double>(static_cast<double>((step + 1) * DifficultyCurve::StepLength),
                                           static_cast<double>(padded.size()));
        // One pixel is left free at both ends, so neighbouring steps at the same height do not run
        // together.
        panel.AddRectangle(xOfPadded(from) + 1, yOf(*average) - 1.5f, xOfPadded(to) - xOfPadded(from) - 2, 3, StepColor);
        // Narrow steps go without a figure: with 500 levels a full step is only about 30 pixels
        // wide.
        if (xOfPadded(to) - xOfPadded(from) >= 34.0f) {
            panel.AddText(ReportText::Figure(*average), (xOfPadded(from) + xOfPadded(to)) * 0.5f, yOf(*average) - 12, 13,
                          StepColor, true, TextAlignment::Center);
        }
    }
    const std::vector<double> runs = DifficultyCurve::RollingAverages(padded);
    // Starts after the padding, so no dot stands for an average that begins on a padded place.
    for (std::size_t first = pad; first < runs.size(); ++first) {
        // The dot sits in the middle of the levels it averages, half a step after the first of
        // them.
        panel.AddDot(xOfPadded(static_cast<double>(first) + DifficultyCurve::StepLength * 0.5), yOf(runs[first]),
                     std::clamp(slot * 0.6f, 3.0f, 7.0f), RunColor);
    }
    return panel.SavePng(path, problem);
}

}  // namespace Tools::Levels
