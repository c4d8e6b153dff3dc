#pragma once

namespace Engine::Platform::Sdl {

// How shape textures get their colour. Baked: one texture per colour, copied untinted, which SDL's
// software renderer does several times faster. WhileCopying: white textures tinted by each copy,
// which costs nothing on a graphics card. Automatic picks by the renderer.
enum class ShapeTinting { Automatic, Baked, WhileCopying };

}  // namespace Engine::Platform::Sdl
