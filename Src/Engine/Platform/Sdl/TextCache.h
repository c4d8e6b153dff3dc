#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Platform/Sdl/FontLocator.h"

namespace Engine::Platform::Sdl {

// Lines of text rendered once into textures and kept while they are in use, so a steady frame renders
// no text and allocates next to nothing. A line is rendered in the colour asked for: white for a
// renderer that tints as it draws, the label's own colour for the software renderer, which copies an
// untinted texture several times faster. Alpha is always left to the drawer's alpha mod.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // nullptr when the text could not be rendered
        int width = 0;
        int height = 0;
        // From the texture's top to the middle of its capital letters, where the label's centre goes.
        float centreFromTop = 0.0f;
    };

    TextCache(SDL_Renderer* renderer, const FontFiles& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFont() const { return regular != nullptr; }
    // The line at a font size in pixels, in the colour given (its alpha is not used); nullptr when
    // there is no font or nothing to draw.
    const Line* Get(std::string_view text, int pixelSize, bool bold, SDL_Color color = {255, 255, 255, 255});
    // Drops the lines that have not been drawn for a while: animated sizes and changing numbers would
    // otherwise pile up.
    void EndFrame();

private:
    struct Key {
        std::string text;
        int size = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
    };
    struct KeyView {
        std::string_view text;
        int size = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
    };
    // Compares keys and views alike, so a lookup needs no copy of the text.
    struct KeyOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.rgb != b.rgb) return a.rgb < b.rgb;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };

    void OpenFonts(const FontFiles& fonts);
    TTF_Font* FontAt(bool bold, int pixelSize);
    Line Render(const std::string& text, int pixelSize, bool bold, SDL_Color color);

    SDL_Renderer* renderer;
    bool ttfStarted = false;
    TTF_Font* regular = nullptr;
    TTF_Font* boldFont = nullptr;
    int regularSize = 0;
    int boldSize = 0;
    std::map<Key, Entry, KeyOrder> lines;
    std::uint64_t frame = 0;
};

}  // namespace Engine::Platform::Sdl
