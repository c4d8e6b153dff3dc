#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"

namespace Engine::Render {

// Something drawn: it has a colour (tinted, with alpha) and a sorting order; higher orders draw on top.
class Renderer : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color newColor) { color = newColor; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

protected:
    Renderer() = default;

private:
    Color color;
    int sortingOrder = 0;
};

}  // namespace Engine::Render
