/*
 * Holds what a text label shows, for drawing code to read through the getters. Each setter notes a
 * visible change only when its value differs, so setting the same text every frame costs no
 * redraw.
 */
#pragma once

#include <string>
#include <utility>

#include "Engine/Render/Renderer.h"

namespace Engine::Render {

enum class TextAlignment { Left, Center, Right };

// A line of text centred (or aligned) on its object; the size is the letter height in world units.
class TextLabel : public Renderer {
public:
    TextLabel() = default;
    explicit TextLabel(std::string initialText, float sizeUnits = 0.5f, Color tint = Color::White())
        : text(std::move(initialText)), size(sizeUnits) {
        // The colour is private to Renderer, so it cannot go in the initialiser list.
        SetColor(tint);
    }

    const std::string& Text() const { return text; }
    void SetText(std::string newText) {
        // Compared here because Change takes a const reference and would copy the string instead
        // of moving it.
        if (newText == text) return;
        text = std::move(newText);
        NoteVisibleChange();
    }
    float Size() const { return size; }
    void SetSize(float sizeUnits) { Change(size, sizeUnits); }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment newAlignment) { Change(alignment, newAlignment); }
    bool Bold() const { return bold; }
    void SetBold(bool isBold) { Change(bold, isBold); }

private:
    std::string text;
    float size = 0.5f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

}  // namespace Engine::Render
