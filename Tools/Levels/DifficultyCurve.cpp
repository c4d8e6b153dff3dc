/*
 * Averages level scores with the breathers left out, over sliding runs of ten and over fixed steps
 * of ten. Both kinds go through one helper that clips its range to the list, so a last step of
 * only four levels still gets an average, and the search for a fall compares neighbouring sliding
 * averages.
 */
#include "DifficultyCurve.h"

#include <algorithm>

namespace Tools::Levels {

namespace {

std::optional<double> AverageWithoutBreathers(const std::vector<double>& scores, std::size_t first, std::size_t end) {
    double sum = 0.0;
    int counted = 0;
    for (std::size_t position = first; position < std::min(end, scores.size()); ++position) {
        if (DifficultyCurve::IsBreather(position)) continue;
        sum += scores[position];
        ++counted;
    }
    if (counted == 0) return std::nullopt;
    return sum / counted;
}

}  // namespace

std::vector<double> DifficultyCurve::RollingAverages(const std::vector<double>& scores) {
    std::vector<double> averages;
    for (std::size_t first = 0; first + StepLength <= scores.size(); ++first) {
        // The dereference holds because ten positions in a row contain exactly one breather, which
        // leaves nine scores to average.
        averages.push_back(*AverageWithoutBreathers(scores, first, first + StepLength));
    }
    return averages;
}

std::optional<std::size_t> DifficultyCurve::FirstFall(const std::vector<double>& scores) {
    const std::vector<double> averages = RollingAverages(scores);
    for (std::size_t run = 1; run < averages.size(); ++run) {
        // Sums in another order can differ in the last bits; equal levels must not count as a fall.
        if (averages[run] < averages[run - 1] - 1e-9) return run;
    }
    return std::nullopt;
}

std::optional<double> DifficultyCurve::StepAverage(const std::vector<double>& scores, std::size_t step) {
    return AverageWithoutBreathers(scores, step * StepLength, (step + 1) * StepLength);
}

}  // namespace Tools::Levels
