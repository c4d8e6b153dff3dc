/*
 * Holds the recipes for the objects that the game scene makes at run time: tiles, the player's
 * number, the board and the effects. Each function builds a new object tree in the given world and
 * returns its root, so two calls share no objects and a caller may change its copy freely, as the
 * scene does for the ghost. Small helpers place the sprites and labels, with colours taken from
 * Palette and drawing order from SortingOrder. Components that need a sprite or label are given it
 * here.
 */
#include "Scenes/GameTemplates.h"

#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"
#include "Framework/GameBoard/Pools/AnchorDisabler.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/InputSystem/LineIndex.h"
#include "Framework/Main/AutoDestroyParticles.h"
#include "Framework/UI/Palette.h"
#include "Scenes/DrawingNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/SortingOrder.h"

namespace Scenes {

namespace {

using Src::Framework::GameBoard::NumberSystem::TileLook;

// In the palette the player chose, read when the tile is made.
std::vector<TileLook> DigitLooks() {
    // Tiles made after a change of palette get the new colours, while those already made keep the
    // list they were given.
    const Palette::DigitColours colours = Palette::ChosenTileColours();
    std::vector<TileLook> looks;
    for (std::size_t digit = 0; digit < colours.Faces.size(); ++digit) {
        const Engine::Color face = colours.Faces[digit];
        // The position in the list is the digit itself, so looks[3] belongs to digit 3. Entry 0
        // must stay, or every later digit would take its neighbour's colours. Ink needs at least
        // as many entries as Faces.
        looks.push_back({Palette::Rim(face), face, colours.Ink[digit]});
    }
    return looks;
}

// A square piece at its parent's centre.
Sprite& AddSprite(Engine::World& world, Engine::SceneObject& parent, const char* name, SpriteShape shape, float size,
                  Engine::Color color, int order) {
    // The Scenes:: prefix is needed: without it the compiler would find this helper first and
    // never consider the longer function of the same name. Size is passed twice, as width and
    // height.
    return Scenes::AddSprite(world, &parent, name, {}, shape, size, size, color, order);
}

TextLabel& AddLabel(Engine::World& world, Engine::SceneObject& parent, float size, int order) {
    return AddText(world, &parent, "Label", {}, "", size, Palette::Text, order, true);
}

}  // namespace

// The background is 0.92 wide and the foreground 0.78, which leaves a rim of 0.07 on each side. A
// tile starts in the colours of digit 1 with an empty label, and the Original fields repeat those
// colours so that they match the sprites.
Engine::SceneObject& GameTemplates::Tile(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Number");
    auto& tile = root.AddComponent<Src::Framework::GameBoard::NumberSystem::NumberTransform>();
    const Engine::Color digit = Palette::Digits[1];
    tile.BackgroundSprite = AddSprite(world, root, "Background", SpriteShape::RoundedRectangle, 0.92f,
                                      Palette::Rim(digit), SortingOrder::TileBack);
    tile.ForegroundSprite = AddSprite(world, root, "Foreground", SpriteShape::RoundedRectangle, 0.78f, digit,
                                      SortingOrder::TileFace);
    tile.NumberText = AddLabel(world, root, 0.5f, SortingOrder::TileText);
    tile.OriginalBGColor = Palette::Rim(digit);
    tile.OriginalFGColor = digit;
    tile.OriginalTextColor = Palette::DigitInk[1];
    tile.DigitLooks = DigitLooks();
    return root;
}

// Uses the tile's sizes but circles and its own drawing orders, which set it apart from the
// board's tiles. The label goes in through SetLabel rather than a public field.
Engine::SceneObject& GameTemplates::PlayerTile(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Player Number");
    auto& tile = root.AddComponent<Src::Framework::GameBoard::NumberSystem::PlayerNumberTransform>();
    tile.BackgroundSprite = AddSprite(world, root, "Background", SpriteShape::Circle, 0.92f,
                                      Palette::Rim(Palette::Digits[1]), SortingOrder::PlayerBack);
    tile.ForegroundSprite = AddSprite(world, root, "Foreground", SpriteShape::Circle, 0.78f, Palette::Digits[1],
                                      SortingOrder::PlayerFace);
    tile.SetLabel(AddLabel(world, root, 0.5f, SortingOrder::PlayerText));
    tile.DigitLooks = DigitLooks();
    return root;
}

Engine::SceneObject& GameTemplates::Board(Engine::World& world) {
    using Src::Framework::GameBoard::BoardGeometry;
    Engine::SceneObject& root = world.CreateObject("Board");
    auto& settings = root.AddComponent<Src::Framework::GameBoard::BoardSettings>();
    settings.TopPoint = BoardTop;
    settings.LowPoint = BoardBottom;

    // The frame is 9.42 wide and the face 9.2, so 0.11 of the frame shows on every side.
    Sprite& frame = AddSprite(world, root, "Frame", SpriteShape::RoundedRectangle, 9.42f, Palette::BoardFrame,
                              SortingOrder::BoardFrame);
    frame.SetCornerRoundness(0.04f);
    Sprite& face = AddSprite(world, root, "Face", SpriteShape::RoundedRectangle, 9.2f, Palette::BoardFace,
                             SortingOrder::BoardFace);
    face.SetCornerRoundness(0.03f);
    for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
        for (int row = 0; row < BoardGeometry::RowCount; ++row) {
            Sprite& slot = AddSprite(world, root, "Cell", SpriteShape::RoundedRectangle, 0.86f, Palette::CellSlot,
                                     SortingOrder::CellSlot);
            // AddSprite puts each slot at the board's centre, so it has to be moved to its cell. A
            // slot is 0.86 wide, and a 0.92 tile on top covers it completely.
            slot.Object().SetLocalPosition(BoardGeometry::CellCenter(column, row));
        }
        // The column's hit area reaches from the top of the board down to just above the player's number.
        const float height = BoardTop - HitAreaBottom;
        Engine::SceneObject& hitArea = world.CreateObject("Column " + std::to_string(column), &root);
        // A collider is centred on its object, so the centre lies half the height below the top.
        // With a top of 4 and a bottom of -6, the height is 10 and the centre -1, which reaches
        // from 4 to -6.
        hitArea.SetLocalPosition({BoardGeometry::ColumnX(column), BoardTop - height * 0.5f, 0.0f});
        hitArea.AddComponent<Engine::Physics::BoxCollider>(1.0f, height);
        // Carries the column number on the hit object itself, so a hit can be turned into a column
        // without any sums on positions.
        hitArea.AddComponent<Src::Framework::InputSystem::LineIndex>(column);
    }
    return root;
}

Engine::SceneObject& GameTemplates::Explosion(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Explosion");
    // At a steady speed a particle travels between 1.5 * 0.45 = 0.675 and 4 * 0.45 = 1.8 units
    // before it ends.
    const Engine::Render::ParticleSystem::Settings burst{
        .count = 14, .lifetime = 0.45f, .minSpeed = 1.5f, .maxSpeed = 4.0f, .size = 0.16f, .color = Palette::MatchedEdge};
    auto& particles = root.AddComponent<Engine::Render::ParticleSystem>(burst);
    particles.SetSortingOrder(SortingOrder::Effects);
    root.AddComponent<Src::Framework::Main::AutoDestroyParticles>();
    return root;
}

Engine::SceneObject& GameTemplates::PointParticle(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Point Particle");
    root.AddComponent<Src::Framework::GameBoard::Pools::PointParticle>().duration = 0.6f;
    AddSprite(world, root, "Glow", SpriteShape::Circle, 0.38f, Palette::Accent.WithAlpha(0.35f), SortingOrder::Effects);
    // One order above the glow, so the solid core is drawn over the faint circle and leaves a halo
    // of 0.09 around it.
    AddSprite(world, root, "Core", SpriteShape::Circle, 0.2f, Palette::Accent, SortingOrder::Effects + 1);
    return root;
}

// Has no sprite or label, so an anchor is never visible; it serves as a position with a component
// attached.
Engine::SceneObject& GameTemplates::Anchor(Engine::World& world) {
    Engine::SceneObject& root = world.CreateObject("Anchor");
    root.AddComponent<Src::Framework::GameBoard::Pools::AnchorDisabler>();
    return root;
}

}  // namespace Scenes
