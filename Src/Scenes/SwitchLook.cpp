/*
 * Builds a switch as a small tree: one parent object with the state text, the track and the knob
 * under it. The picture is a still one, since isOn is read only while building; showing the other
 * state takes a second picture built with the opposite value.
 */
#include "Scenes/SwitchLook.h"

#include "Engine/Core/World.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/Palette.h"
#include "Scenes/DrawingNames.h"

namespace Scenes {

Engine::SceneObject& SwitchLook::Picture(Engine::World& world, Engine::SceneObject& parent, bool isOn,
                                         Engine::Vector3 position, int order) {
    Engine::SceneObject& picture = world.CreateObject(isOn ? "On" : "Off", &parent);
    picture.SetLocalPosition(position);

    Engine::SceneObject& state = world.CreateObject("State", &picture);
    state.SetLocalPosition({-1.15f, 0.0f});
    auto& label = state.AddComponent<TextLabel>(isOn ? "ON" : "OFF", 0.3f, isOn ? Palette::Accent : Palette::TextDim);
    label.SetBold(true);
    label.SetSortingOrder(order + 2);

    Engine::SceneObject& track = world.CreateObject("Track", &picture);
    auto& pill = track.AddComponent<Sprite>(SpriteShape::RoundedRectangle, 1.4f, 0.7f,
                                            isOn ? Palette::Accent : Palette::PanelEdge);
    pill.SetCornerRoundness(0.5f);
    pill.SetSortingOrder(order);

    Engine::SceneObject& knob = world.CreateObject("Knob", &picture);
    // The track reaches 0.7 from its middle and the knob's radius is 0.28, so a knob at 0.35 ends
    // at 0.63 and leaves a rim of 0.07.
    knob.SetLocalPosition({isOn ? KnobX : -KnobX, 0.0f});
    auto& disc = knob.AddComponent<Sprite>(SpriteShape::Circle, 0.56f, 0.56f, isOn ? Palette::Text : Palette::TextDim);
    disc.SetSortingOrder(order + 1);
    return picture;
}

}  // namespace Scenes
