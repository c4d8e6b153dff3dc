#pragma once

namespace Engine::Platform {

// The game's drawing area inside a page: the largest 9:14 portrait rectangle that fits, in the page's
// own units (CSS pixels), and the same rectangle in device pixels, so the picture is sharp on
// high-density screens.
struct CanvasSize {
    int pageWidth = 0;
    int pageHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;

    bool operator==(const CanvasSize&) const = default;
};

class CanvasFit {
public:
    static constexpr int AspectWidth = 9;
    static constexpr int AspectHeight = 14;
    // Never smaller than this many page units across, so a tiny or collapsed page still draws.
    static constexpr int SmallestWidth = 90;

    // `pixelRatio` is device pixels per page unit; values that are not positive count as 1.
    static CanvasSize Fit(double pageWidth, double pageHeight, double pixelRatio);
    // The same on a page that is not taller than 9:14; a taller page (a phone held upright) is
    // filled whole, and the game keeps its 9:14 area inside it.
    static CanvasSize FitOrFillTall(double pageWidth, double pageHeight, double pixelRatio);
};

}  // namespace Engine::Platform
