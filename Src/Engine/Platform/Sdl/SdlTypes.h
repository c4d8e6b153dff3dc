#pragma once

// SDL's types as the platform's headers name them: they only hold or pass pointers to them, so they
// need not include SDL, and neither does anything that includes them.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;
