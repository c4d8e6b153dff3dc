/*
 * Turns strings into SDL textures through SDL_ttf and hands back the same texture while text,
 * size, boldness and colour stay the same. Get looks a line up and calls Render on a miss; Render
 * asks FontAt for a font at the right size. EndFrame advances the frame counter that dates each
 * use and drops stale lines. The regular font decides whether there is text at all: while it is
 * null, Get returns nullptr before it reaches SDL_ttf.
 */
#include "Engine/Platform/Sdl/TextCache.h"

#include "Engine/Core/Log.h"

namespace Engine::Platform::Sdl {

namespace {

// Lines unused for this many frames are let go; the sweep runs once a second.
constexpr std::uint64_t LineKeepFrames = 120;
// A line last used in frame 10 is 110 frames old at the sweep of frame 120 and stays, then 170 old
// at frame 180 and goes. An unused line so lives for 121 to 180 frames.
constexpr std::uint64_t LineSweepEvery = 60;

// SDL_ttf reports through SDL's own error, so one call serves the font and the texture failures.
std::string LastSdlError() { return SDL_GetError(); }

}  // namespace

TextCache::TextCache(SDL_Renderer* target, const FontFiles& fonts) : renderer(target) {
    if (TTF_Init() < 0) {
        Log::Error("Text will not be drawn: SDL_ttf could not start: " + LastSdlError());
        return;
    }
    ttfStarted = true;
    OpenFonts(fonts);
}

// Fonts must close before TTF_Quit. The textures belong to the renderer, so the cache has to go
// before SDL_DestroyRenderer, which frees them itself.
TextCache::~TextCache() {
    for (auto& [key, entry] : lines) {
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
    }
    if (boldFont != nullptr) TTF_CloseFont(boldFont);
    if (regular != nullptr) TTF_CloseFont(regular);
    if (ttfStarted) TTF_Quit();
}

// The messages are built with append: g++ 12 warns falsely of chained string additions here.
void TextCache::OpenFonts(const FontFiles& fonts) {
    if (fonts.regular.empty()) {
        Log::Error(std::string("Text will not be drawn: the font ")
                       .append(FontLocator::RegularFile)
                       .append(" was not found; install the package fonts-dejavu-core"));
        return;
    }
    regular = TTF_OpenFont(fonts.regular.c_str(), 16);
    if (regular == nullptr) {
        Log::Error(std::string("Text will not be drawn: cannot open the font '")
                       .append(fonts.regular.string())
                       .append("' (")
                       .append(LastSdlError())
                       .append("); the package fonts-dejavu-core provides it"));
        return;
    }
    regularSize = 16;
    if (!fonts.bold.empty()) boldFont = TTF_OpenFont(fonts.bold.c_str(), 16);
    if (boldFont == nullptr) {
        Log::Warning(std::string("Bold text uses the regular font: ")
                         .append(FontLocator::BoldFile)
                         .append(" was not found or would not open"));
        return;
    }
    boldSize = 16;
}

// The result points into the map, whose nodes stay put when others are added, so it holds until
// EndFrame erases that line.
const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize, bool bold, SDL_Color color) {
    if (regular == nullptr || text.empty() || pixelSize <= 0) return nullptr;
    const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    auto found = lines.find(KeyView{text, pixelSize, bold, rgb});
    if (found == lines.end()) {
        std::string copy(text);
        Line line = Render(copy, pixelSize, bold, color);
        found = lines.emplace(Key{std::move(copy), pixelSize, bold, rgb}, Entry{line, frame}).first;
    }
    // Failed lines are dated too, so a failure stays remembered while the text is still asked for;
    // once it is swept, the next request renders again.
    found->second.lastUsed = frame;
    return found->second.line.texture != nullptr ? &found->second.line : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    if (frame % LineSweepEvery != 0) return;
    std::erase_if(lines, [&](const auto& item) {
        if (frame - item.second.lastUsed <= LineKeepFrames) return false;
        if (item.second.line.texture != nullptr) SDL_DestroyTexture(item.second.line.texture);
        return true;
    });
}

// A font object holds one size at a time, so the size is set only when it differs from the last
// one. A failed change leaves `current` as it was, and the next call tries again.
TTF_Font* TextCache::FontAt(bool bold, int pixelSize) {
    const bool useBold = bold && boldFont != nullptr;
    TTF_Font* font = useBold ? boldFont : regular;
    int& current = useBold ? boldSize : regularSize;
    if (current != pixelSize) {
        if (TTF_SetFontSize(font, pixelSize) < 0) {
            Log::Warning("Cannot set the font size to " + std::to_string(pixelSize) + ": " + LastSdlError());
            return nullptr;
        }
        current = pixelSize;
    }
    return font;
}

TextCache::Line TextCache::Render(const std::string& text, int pixelSize, bool bold, SDL_Color color) {
    // A line that fails is remembered as failed, so it is reported once and not retried every frame.
    TTF_Font* font = FontAt(bold, pixelSize);
    if (font == nullptr) return {};
    // The key leaves alpha out, so lines that differ only in alpha share this texture and it must
    // be opaque.
    const SDL_Color opaque = {color.r, color.g, color.b, 255};
    const bool multiLine = text.find('\n') != std::string::npos;
    // A wrap length of 0 breaks the text only at its newlines, never at a width.
    SDL_Surface* surface = multiLine ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, 0)
                                     : TTF_RenderUTF8_Blended(font, text.c_str(), opaque);
    if (surface == nullptr) {
        Log::Warning("Cannot render the text '" + text + "': " + LastSdlError());
        return {};
    }
    Line line;
    line.width = surface->w;
    line.height = surface->h;
    line.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (line.texture == nullptr) {
        Log::Warning("Cannot make a texture for the text '" + text + "': " + LastSdlError());
        return {};
    }
    if (SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND) < 0 ||
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear) < 0) {
        Log::Warning("Text '" + text + "' may look rough: " + LastSdlError());
    }
    // An H stands on the baseline, so its top gives the capitals' height. With an ascent of 15 and
    // capitals 12 high, the middle lies 15 - 6 = 9 below the top.
    int minX = 0, maxX = 0, minY = 0, capHeight = 0, advance = 0;
    if (!multiLine && TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &capHeight, &advance) == 0) {
        line.centreFromTop = static_cast<float>(TTF_FontAscent(font)) - static_cast<float>(capHeight) * 0.5f;
    } else {
        line.centreFromTop = static_cast<float>(line.height) * 0.5f;
    }
    return line;
}

}  // namespace Engine::Platform::Sdl
