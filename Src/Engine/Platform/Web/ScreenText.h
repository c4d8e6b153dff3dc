#pragma once

#include <string>

namespace Engine {
class World;
}

namespace Engine::Platform::Web {

// What the player can read on screen: the text of every active label, in drawing order, as a JSON
// array of strings. The page reads it through Module._tenshot_screen_text(), for assistive tools and
// for the browser test, which checks what a player would see without decoding pixels.
class ScreenText {
public:
    static std::string Json(const World& world);
    // Where the first shown sprite on an object of this name sits on the screen, in the canvas's
    // pixels: a JSON array [left, top, width, height], or null. The page reads it through
    // Module._tenshot_screen_box(name), so the browser test can tell whether two things overlap.
    static std::string BoxJson(const World& world, const std::string& objectName);
    // The world the page reads from; nullptr stops the page from reading.
    static void SetWorld(const World* world);
};

}  // namespace Engine::Platform::Web
