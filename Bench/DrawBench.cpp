// A drawn frame while a chain runs, on the window's pixel format, beside a bare SDL loop drawing the
// same picture: the same shapes and text at the same places, each one SDL copy of a texture made
// beforehand. Mean and 90th percentile of both, from the same frames.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Session/GameSession.h"
#include "Session/ReplayDriver.h"
#include "ChildProcess.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Sdl/FontLocator.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Platform/Sdl/ShapeCover.h"
#include "Engine/Platform/Sdl/ShapePainter.h"
#include "Engine/Platform/Sdl/ShapeRaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"

namespace {

using Engine::Platform::Sdl::ShapeKey;
using Engine::Platform::Sdl::ShapeKind;

constexpr int Width = 540;
constexpr int Height = 840;
// What an X11 window's surface is on this kind of machine; the bench checks it when it has a display.
constexpr Uint32 WindowFormat = SDL_PIXELFORMAT_RGB888;

// Every column nine tiles of alternating 1s and 2s, column 4 two short: a 9 shot there starts a chain.
std::string ChainBoard() {
    std::string rows;
    for (int row = 0; row < 9; ++row) {
        // Row 0 reads 121212121 and row 1 212121212, so no two neighbours match. Row 7 reads
        // 2121x1212, with the x in column 4.
        for (int column = 0; column < 9; ++column) rows += column == 4 && row >= 7 ? 'x' : (row + column) % 2 ? '2' : '1';
        rows += ';';
    }
    return rows;
}

// Clamping comes first because a value outside 0 to 255 would wrap in the cast. 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// The bare loop: textures made outside the timing, then nothing but copies. It draws the picture with
// the same tricks the game uses (only what shows, rounded corners from small textures, plain parts as
// unblended copies in the picture's own format), without any of the game's own drawing code.
class BarePicture {
public:
    explicit BarePicture(SDL_Renderer* target)
        : renderer(target), placing(target, Engine::Platform::Sdl::ShapeTinting::Baked) {
        TTF_Init();
        const auto fonts = Engine::Platform::Sdl::FontLocator::FindDejaVu();
        // The 16 is only a starting size, as Text sets the size before it renders a label. Without
        // a font the pointer stays null and Text leaves the labels out.
        if (!fonts.bold.empty()) font = TTF_OpenFont(fonts.bold.c_str(), 16);
    }
    // The textures belong to the renderer, so this must run while the renderer still exists. The
    // font is closed before TTF_Quit for the same reason.
    ~BarePicture() {
        for (auto& [key, texture] : textures) SDL_DestroyTexture(texture);
        if (font != nullptr) TTF_CloseFont(font);
        TTF_Quit();
    }

    // The copies that draw the world's picture as it is now.
    void Prepare(const Engine::World& world) {
        // Only the list of copies is rebuilt for each frame. The textures stay in the map, so a
        // shape or text seen before costs a lookup. Without an active camera the list stays empty.
        copies.clear();
        const Engine::Render::Camera* camera = nullptr;
        for (const auto* candidate : world.FindAll<Engine::Render::Camera>()) {
            if (candidate->IsActiveAndEnabled()) camera = candidate;
            if (camera) break;
        }
        if (camera == nullptr) return;
        const float unit = camera->PixelsPerUnit(Width, Height);
        std::vector<const Engine::Render::Renderer*> order;
        for (const auto* item : world.FindAll<Engine::Render::Renderer>()) {
            if (item->IsActiveAndEnabled()) order.push_back(item);
        }
        // Later items are painted over earlier ones. The stable sort keeps the order FindAll gave
        // for items with equal SortingOrder, so their overlap does not change between frames.
        std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->SortingOrder() < b->SortingOrder(); });
        std::vector<Item> items;
        // All rounded rectangles are placed before any copy is made, because LeaveOutHidden has to
        // know what lies in front of a shape before that shape is cut into pieces.
        for (const auto* item : order) {
            Item entry{item};
            const auto* sprite = dynamic_cast<const Engine::Render::Sprite*>(item);
            if (sprite != nullptr && sprite->Shape() == Engine::Render::SpriteShape::RoundedRectangle) {
                const Engine::Vector3 centre = camera->WorldToScreen(item->Object().Position(), Width, Height);
                const Engine::Vector3 scale = item->Object().WorldScale();
                const float w = sprite->Width() * std::fabs(scale.x) * unit;
                const float h = sprite->Height() * std::fabs(scale.y) * unit;
                // Roundness is a share of the shorter side, at most half of it: a 40 x 20 shape at
                // 0.5 gets a radius of 10, which makes its short ends half circles.
                const float radius = std::clamp(sprite->CornerRoundness(), 0.0f, 0.5f) * std::min(w, h);
                entry.placed = placing.Place(centre.x, centre.y, w, h, radius, sprite->DrawnColor());
            }
            items.push_back(entry);
        }
        LeaveOutHidden(items);
        for (const Item& entry : items) {
            if (entry.hidden) continue;
            const Engine::Vector3 centre = camera->WorldToScreen(entry.item->Object().Position(), Width, Height);
            const Engine::Vector3 scale = entry.item->Object().WorldScale();
            const Engine::Color color = entry.item->DrawnColor();
            // A rounded rectangle that was not placed as drawn falls through to the sprite branch,
            // which copies circles only, so it adds nothing.
            if (entry.placed.drawn) {
                RoundedRectangle(entry);
            } else if (const auto* sprite = dynamic_cast<const Engine::Render::Sprite*>(entry.item)) {
                const float w = sprite->Width() * std::fabs(scale.x) * unit;
                const float h = sprite->Height() * std::fabs(scale.y) * unit;
                if (sprite->Shape() == Engine::Render::SpriteShape::Circle) Whole(ShapeKind::Ellipse, centre, w, h, color);
            } else if (const auto* particles = dynamic_cast<const Engine::Render::ParticleSystem*>(entry.item)) {
                for (const auto& particle : particles->Particles()) {
                    const Engine::Vector3 at = camera->WorldToScreen(particle.position, Width, Height);
                    Whole(ShapeKind::Ellipse, at, particle.size * unit, particle.size * unit, particle.color);
                }
            } else if (const auto* label = dynamic_cast<const Engine::Render::TextLabel*>(entry.item)) {
                Text(*label, centre, label->Size() * std::fabs(scale.y) * unit, color);
            }
        }
    }

    void Draw() {
        for (const Copy& copy : copies) SDL_RenderCopy(renderer, copy.texture, &copy.source, &copy.target);
        // SDL may queue the copies and run them later. The flush makes the software renderer do
        // the work inside the timed span.
        SDL_RenderFlush(renderer);
    }

private:
    // One SDL_RenderCopy call. The texture is borrowed from the textures map, and source and
    // target are given equal sizes wherever a Copy is built, so nothing is scaled.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_Rect target;
    };
    // A renderer of the world with what LeaveOutHidden finds out about it. placed is filled in for
    // rounded rectangles only, and holes are the parts that something in front will paint anyway.
    struct Item {
        const Engine::Render::Renderer* item;
        Engine::Platform::Sdl::ShapePainter::Placed placed;
        bool hidden = false;
        std::vector<SDL_Rect> holes;
    };
    using Key = std::tuple<int, int, int, int, Uint32, std::string>;

    // Packs a colour into one number for the map key, red in the highest byte: 240, 160, 64 with
    // alpha 128 gives 0xf0a04080. It is never used as pixel data.
    static Uint32 Rgba(ShapeKey::Tint tint) {
        return (Uint32{tint.r} << 24) | (Uint32{tint.g} << 16) | (Uint32{tint.b} << 8) | tint.a;
    }

    // What a later solid shape covers entirely is not drawn; the middle it covers is cut out.
    void LeaveOutHidden(std::vector<Item>& items) {
        // The walk goes from front to back, so solids holds just the shapes painted after the
        // current one. Its pointers into items stay valid because the vector does not change size
        // here.
        std::vector<const Item*> solids;
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!item->placed.drawn) continue;
            for (const Item* front : solids) {
                if (cover.Hides(front->placed.shape, item->placed.shape)) item->hidden = true;
                const auto& f = front->placed.shape;
                const auto& b = item->placed.shape;
                const bool inside = f.x >= b.x && f.y >= b.y && f.x + f.width <= b.x + b.width && f.y + f.height <= b.y + b.height;
                // Only the frontmost shape that qualifies cuts holes, since holes must still be
                // empty. It has to cover at least 16384 pixels: 100 x 200 is enough, 100 x 100 is
                // not, as each cut adds further copies.
                if (inside && item->holes.empty() && f.width * f.height >= 128 * 128) {
                    item->holes = {front->placed.cross[0], front->placed.cross[1]};
                }
            }
            // A hidden shape is never painted, so it must not count as cover for the shapes behind
            // it.
            if (item->placed.solid && !item->hidden) solids.push_back(&*item);
        }
    }

    SDL_Texture* Texture(ShapeKey key, Uint32 format) {
        // The reference points into the map, so the assignment below fills the cache entry. The
        // format is part of the key because one shape can be wanted both blended and in the
        // window's format.
        SDL_Texture*& texture = textures[Key{static_cast<int>(key.kind), key.width, key.height, key.radiusQuarters,
                                             Rgba(key.tint), std::to_string(format)}];
        if (texture == nullptr) {
            auto pixels = Engine::Platform::Sdl::ShapeRaster::ArgbPixels(key);
            // Both formats in use take 4 bytes a pixel, so the same buffer and row length serve as
            // input and output.
            SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.width * 4, format,
                              pixels.data(), key.width * 4);
            texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), key.width * 4);
            // The window's format carries no alpha. Plain asks for it only when the tint's alpha
            // is 255, so a copy without blending gives the same picture for less work.
            SDL_SetTextureBlendMode(texture, format == WindowFormat ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        return texture;
    }

    // Fills a rectangle except for its holes, taking them one at a time from index hole. A piece
    // that meets a hole is split into the strips above, below, left and right of it, and each
    // strip goes on to the next hole. A 100 x 100 piece at 0,0 with a 40 x 50 hole at 20,30 leaves
    // strips of 100 x 30, 100 x 20, 20 x 50 and 40 x 50. They do not overlap, so a half-clear
    // colour is blended once.
    void Plain(SDL_Rect piece, ShapeKey::Tint tint, const std::vector<SDL_Rect>& holes, std::size_t hole = 0) {
        // A hole that touches an edge of the piece yields strips of no width or height, which end
        // here.
        if (piece.w <= 0 || piece.h <= 0) return;
        SDL_Rect inside;
        if (hole < holes.size() && SDL_IntersectRect(&piece, &holes[hole], &inside) == SDL_TRUE) {
            Plain({piece.x, piece.y, piece.w, inside.y - piece.y}, tint, holes, hole + 1);
            Plain({piece.x, inside.y + inside.h, piece.w, piece.y + piece.h - inside.y - inside.h}, tint, holes, hole + 1);
            Plain({piece.x, inside.y, inside.x - piece.x, inside.h}, tint, holes, hole + 1);
            Plain({inside.x + inside.w, inside.y, piece.x + piece.w - inside.x - inside.w, inside.h}, tint, holes, hole + 1);
            return;
        }
        // The piece missed this hole but may still meet a later one.
        if (hole + 1 < holes.size()) return Plain(piece, tint, holes, hole + 1);
        // One block of the colour as large as the picture serves every plain part of it.
        SDL_Texture* block = Texture({ShapeKind::RoundedRectangle, Width, Height, 0, tint},
                                     tint.a == 255 ? WindowFormat : SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect shown;
        const SDL_Rect screen = {0, 0, Width, Height};
        // Clipping to the picture also keeps the source within the block, which is just as large.
        // A piece 60 wide at x -10 becomes 50 wide at x 0.
        if (SDL_IntersectRect(&piece, &screen, &shown) == SDL_FALSE) return;
        copies.push_back({block, {0, 0, shown.w, shown.h}, shown});
    }

    void RoundedRectangle(const Item& item) {
        const auto& shape = item.placed.shape;
        const int c = item.placed.corner;
        const SDL_Rect box = {shape.x, shape.y, shape.width, shape.height};
        if (c == 0) return Plain(box, item.placed.tint, item.holes);
        // The four corners would overlap, so the whole shape becomes one texture: with c at 12, a
        // box 20 wide has no room for 24. The holes are not used on this path.
        if (2 * c > std::min(box.w, box.h)) {
            SDL_Texture* whole = Texture({ShapeKind::RoundedRectangle, box.w, box.h, shape.radiusQuarters, item.placed.tint},
                                         SDL_PIXELFORMAT_ARGB8888);
            copies.push_back({whole, {0, 0, box.w, box.h}, box});
            return;
        }
        // One small texture holds all four corners, each in its own quarter. Its key leaves out
        // the size of the box, so boxes of different sizes with the same corner, radius and tint
        // share it.
        SDL_Texture* corners = Texture({ShapeKind::RoundedRectangle, 2 * c, 2 * c, shape.radiusQuarters, item.placed.tint},
                                       SDL_PIXELFORMAT_ARGB8888);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const bool right = quarter % 2 == 1;
            const bool bottom = quarter >= 2;
            copies.push_back({corners, {right ? c : 0, bottom ? c : 0, c, c},
                              {right ? box.x + box.w - c : box.x, bottom ? box.y + box.h - c : box.y, c, c}});
        }
        // The middle band takes the full width, the other two fill the gaps between the corners.
        // For a 100 x 60 box with c at 10 that is 100 x 40 and twice 80 x 10, which with four 10 x
        // 10 corners makes exactly 6000 pixels.
        Plain({box.x, box.y + c, box.w, box.h - 2 * c}, item.placed.tint, item.holes);
        Plain({box.x + c, box.y, box.w - 2 * c, c}, item.placed.tint, item.holes);
        Plain({box.x + c, box.y + box.h - c, box.w - 2 * c, c}, item.placed.tint, item.holes);
    }

    void Whole(ShapeKind kind, Engine::Vector3 centre, float w, float h, Engine::Color color) {
        // Sizes are rounded to whole pixels and kept to at least 1, so a shrinking particle stays
        // visible as a dot and no texture is asked for with a side of 0.
        const int wide = std::max(1, static_cast<int>(std::lround(w)));
        const int high = std::max(1, static_cast<int>(std::lround(h)));
        if (color.a <= 0.0f || wide > 1024 || high > 1024) return;
        SDL_Texture* texture =
            Texture({kind, wide, high, 0, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}}, SDL_PIXELFORMAT_ARGB8888);
        // Adding a half and taking the floor rounds to the nearest pixel on both sides of zero,
        // where a plain cast would pull negative positions towards zero. A shape 5 wide centred on
        // 100 starts at 98.
        copies.push_back({texture, {0, 0, wide, high},
                          {static_cast<int>(std::floor(centre.x - wide * 0.5f + 0.5f)),
                           static_cast<int>(std::floor(centre.y - high * 0.5f + 0.5f)), wide, high}});
    }

    void Text(const Engine::Render::TextLabel& label, Engine::Vector3 anchor, float pixels, Engine::Color color) {
        if (font == nullptr || label.Text().empty() || pixels < 2.0f || color.a <= 0.0f) return;
        const int size = static_cast<int>(std::lround(pixels));
        const Uint32 rgba = Rgba({Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
        // Texts share the map with the shapes. The kind -1 marks them, and the last part of the
        // key holds the text where a shape has its format.
        SDL_Texture*& texture = textures[Key{-1, size, 0, 0, rgba, label.Text()}];
        if (texture == nullptr) {
            TTF_SetFontSize(font, size);
            // The glyphs are rendered opaque and the label's alpha is set on the texture
            // afterwards. Alpha is in the key too, so a fading label gets a texture for each step,
            // made in Prepare and thus outside the timing.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, label.Text().c_str(), {Byte(color.r), Byte(color.g), Byte(color.b), 255});
            // The map entry stays null, so the next frame with this text tries again.
            if (surface == nullptr) return;
            texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            SDL_SetTextureAlphaMod(texture, Byte(color.a));
        }
        // The size of a rendered text is known only from its texture. Half of it, rounded down, is
        // taken off the anchor to centre the label.
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        copies.push_back({texture, {0, 0, w, h}, {static_cast<int>(anchor.x) - w / 2, static_cast<int>(anchor.y) - h / 2, w, h}});
    }

    SDL_Renderer* renderer;
    Engine::Platform::Sdl::ShapePainter placing;
    Engine::Platform::Sdl::ShapeCover cover;
    TTF_Font* font = nullptr;
    std::map<Key, SDL_Texture*> textures;
    std::vector<Copy> copies;
};

struct Figures {
    double mean = 0.0;
    double p90 = 0.0;
};

// Takes its own copy of the samples because it sorts them, and gives zeros when there are none.
Figures Summarise(std::vector<double> samples) {
    Figures figures;
    if (samples.empty()) return figures;
    double sum = 0.0;
    for (const double sample : samples) sum += sample;
    figures.mean = sum / static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    // For 600 samples this is index 540, so 540 of them are no larger. For 10 samples it is index
    // 9, the largest.
    figures.p90 = samples[std::min(samples.size() - 1, samples.size() * 9 / 10)];
    return figures;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void DrawnFrameDuringAChain(benchmark::State& state) {
    Src::Framework::Main::BusSystem::ResetForTests();
    // Declared before the game so that it is destroyed after it: the folder must exist for as long
    // as the game may use its files.
    Bench::ScratchFolder data("draw");
    Session::GameSession game(Session::SessionOptions::InScratchFolder(data.Path()));
    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    Session::ReplayDriver driver(game.World(), platform);
    game.World().SetScreenSize(Width, Height);
    Engine::Platform::Sdl::OffscreenFrame frame(Width, Height, Engine::Platform::Sdl::FontLocator::FindDejaVu(),
                                                Engine::Platform::Sdl::ShapeTinting::Automatic,
                                                Engine::Platform::Sdl::OffscreenFrame::Pixels::Rgb888);
    // Same size and pixel format as the game's frame, so both sides write the same number of bytes
    // and neither pays for a conversion the other is spared.
    SDL_Surface* bareSurface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, WindowFormat);
    SDL_Renderer* bareRenderer = SDL_CreateSoftwareRenderer(bareSurface);
    std::vector<double> gameSamples;
    std::vector<double> bareSamples;
    {
        // The inner block ends this object, and with it its textures, before the renderer is
        // destroyed below. It outlives the iterations, so later ones find their textures already
        // made.
        BarePicture bare(bareRenderer);
        for (auto _ : state) {
            Src::Framework::LoaderSystem::JsonLevelConfig config;
            config.levels.emplace_back(ChainBoard(), 0, 0, 30, std::vector<int>(30, 9), 0);
            // The level and the progress have to be written before the scene starts, as the scene
            // is to play this board and not one left from before.
            Src::Framework::LoaderSystem::LevelFiles::WriteLevelList(config);
            Src::Framework::LoaderSystem::LevelFiles::WriteProgress({0, 0});
            driver.Start(Scenes::GameScene::Name);
            // 270 is the middle of the 540 pixel width, which is column 4 of the nine. One frame
            // runs with the press held, and the release is taken up by the first of the 150
            // measured frames.
            platform.Press(270, 700);
            platform.RunFrames(1);
            platform.Release();
            double gameTotal = 0.0;
            for (int step = 0; step < 150; ++step) {
                platform.RunFrames(1);
                // The game's logic and the making of the bare copies both stay outside the two
                // timed spans. No frame runs between the two draws, so they show the same state of
                // the world.
                bare.Prepare(game.World());
                const auto gameStart = std::chrono::steady_clock::now();
                frame.Draw(game.World());
                gameSamples.push_back(Milliseconds(gameStart));
                gameTotal += gameSamples.back();
                const auto bareStart = std::chrono::steady_clock::now();
                bare.Draw();
                bareSamples.push_back(Milliseconds(bareStart));
            }
            // Google Benchmark wants seconds, and one iteration reports its average frame: a total
            // of 300 ms over 150 frames is 2 ms, given as 0.002.
            state.SetIterationTime(gameTotal / 150.0 / 1000.0);
        }
    }
    SDL_DestroyRenderer(bareRenderer);
    SDL_FreeSurface(bareSurface);
    // The samples of all iterations are pooled, so the percentile also takes in the slow first
    // frames in which textures are made.
    const Figures gameFigures = Summarise(gameSamples);
    const Figures bareFigures = Summarise(bareSamples);
    state.counters["game_mean_ms"] = gameFigures.mean;
    state.counters["game_p90_ms"] = gameFigures.p90;
    state.counters["bare_sdl_mean_ms"] = bareFigures.mean;
    state.counters["bare_sdl_p90_ms"] = bareFigures.p90;
    // Compares the two means, and stays 0 when the bare side has no time to divide by.
    state.counters["ratio"] = bareFigures.mean > 0.0 ? gameFigures.mean / bareFigures.mean : 0.0;
    state.SetLabel("software renderer, 540x840 RGB888, 150 frames of a chain");
    Src::Framework::Main::BusSystem::ResetForTests();
}
// Manual time makes the benchmark report what SetIterationTime was given, leaving out logic and
// setup. Four iterations of 150 frames give 600 samples a side.
BENCHMARK(DrawnFrameDuringAChain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace
