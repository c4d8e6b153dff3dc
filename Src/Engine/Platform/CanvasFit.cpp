/*
 * Sizes the drawing area in page units first, then multiplies by the pixel ratio, so both sizes
 * describe the same rectangle up to rounding.
 */
#include "Engine/Platform/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace Engine::Platform {

CanvasSize CanvasFit::Fit(double pageWidth, double pageHeight, double pixelRatio) {
    // Negated so that NaN, which fails every ordering comparison, also becomes 1.
    if (!(pixelRatio > 0.0) || !std::isfinite(pixelRatio)) pixelRatio = 1.0;
    if (!std::isfinite(pageWidth)) pageWidth = 0.0;
    if (!std::isfinite(pageHeight)) pageHeight = 0.0;
    // Whole units of width, so the height below follows the ratio exactly up to rounding.
    double width = std::floor(std::min(pageWidth, pageHeight * AspectWidth / AspectHeight));
    // The minimum wins over the page: an empty page still gives 90 by 140.
    width = std::max<double>(width, SmallestWidth);
    const double height = std::round(width * AspectHeight / AspectWidth);
    CanvasSize size;
    size.pageWidth = static_cast<int>(width);
    size.pageHeight = static_cast<int>(height);
    size.pixelWidth = static_cast<int>(std::round(width * pixelRatio));
    size.pixelHeight = static_cast<int>(std::round(height * pixelRatio));
    return size;
}

CanvasSize CanvasFit::FitOrFillTall(double pageWidth, double pageHeight, double pixelRatio) {
    CanvasSize fitted = Fit(pageWidth, pageHeight, pixelRatio);
    const double height = std::isfinite(pageHeight) ? std::floor(pageHeight) : 0.0;
    // A 390 by 844 page fits 390 by 607, so the height grows to 844; a 900 by 700 page keeps 450
    // by 700.
    if (height <= fitted.pageHeight) return fitted;
    if (!(pixelRatio > 0.0) || !std::isfinite(pixelRatio)) pixelRatio = 1.0;
    fitted.pageHeight = static_cast<int>(height);
    fitted.pixelHeight = static_cast<int>(std::round(height * pixelRatio));
    return fitted;
}

}  // namespace Engine::Platform
