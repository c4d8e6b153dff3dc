// The floor the game's figures are measured against: a program that uses SDL and nothing else.
//   tenshot-bare-sdl window          opens the game's window the way the game does, presents one frame, exits
//   tenshot-bare-sdl window-texture  the same, with one blended texture drawn on the cleared frame: the
//                                    least any picture costs a renderer that compiles its shaders when
//                                    first drawing with them (OpenGL through llvmpipe), which a clear skips
//   tenshot-bare-sdl offscreen       draws one frame into a surface with the software renderer, exits
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// One 64 x 64 half-clear texture, blended onto the frame the way the game draws its pieces.
bool DrawOneTexture(SDL_Renderer* renderer) {
    constexpr int Side = 64;
    static Uint32 pixels[Side * Side];
    for (Uint32& pixel : pixels) pixel = 0x80f0a040;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Side, Side);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels, Side * 4) < 0 ||
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) < 0) {
        std::fprintf(stderr, "tenshot-bare-sdl: %s\n", SDL_GetError());
        return false;
    }
    const SDL_Rect where{100, 100, 200, 200};
    const bool drawn = SDL_RenderCopy(renderer, texture, nullptr, &where) == 0;
    SDL_DestroyTexture(texture);
    return drawn;
}

int Window(bool withTexture) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "tenshot-bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tenshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 840,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "tenshot-bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "tenshot-bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
    }
    SDL_SetRenderDrawColor(renderer, 30, 34, 48, 255);
    SDL_RenderClear(renderer);
    if (withTexture && !DrawOneTexture(renderer)) return 1;
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int Offscreen() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 840, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "tenshot-bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 30, 34, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "window") == 0) return Window(false);
    if (argc == 2 && std::strcmp(argv[1], "window-texture") == 0) return Window(true);
    if (argc == 2 && std::strcmp(argv[1], "offscreen") == 0) return Offscreen();
    std::fprintf(stderr, "usage: tenshot-bare-sdl window|window-texture|offscreen\n");
    return 2;
}
