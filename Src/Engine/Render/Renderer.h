#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"

namespace Engine::Render {

// Something drawn: it has a colour (tinted, with alpha) and a sorting order; higher orders draw on top.
// Every setter of what is drawn tells the world when the value really changes, so a still picture
// is not drawn again.
class Renderer : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color newColor) { Change(color, newColor); }
    // A fixed see-through share of the whole renderer, on top of the colour's own alpha: a beam can be
    // faint even while its colour is faded in to full alpha.
    float Opacity() const { return opacity; }
    void SetOpacity(float share) { Change(opacity, share); }
    Color DrawnColor() const { return color.WithAlpha(color.a * opacity); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { Change(sortingOrder, order); }

protected:
    Renderer() = default;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NoteVisibleChange();
    }

private:
    Color color;
    float opacity = 1.0f;
    int sortingOrder = 0;
};

}  // namespace Engine::Render
