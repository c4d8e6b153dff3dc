// The floor the game's figures are measured against: a program that uses SDL and nothing else.
//   tenshot-bare-sdl window     opens the game's window the way the game does, presents one frame, exits
//   tenshot-bare-sdl offscreen  draws one frame into a surface with the software renderer, exits
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

int Window() {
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
    if (argc == 2 && std::strcmp(argv[1], "window") == 0) return Window();
    if (argc == 2 && std::strcmp(argv[1], "offscreen") == 0) return Offscreen();
    std::fprintf(stderr, "usage: tenshot-bare-sdl window|offscreen\n");
    return 2;
}
