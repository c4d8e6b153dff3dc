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
    // The world the page reads from; nullptr stops the page from reading.
    static void SetWorld(const World* world);
};

}  // namespace Engine::Platform::Web
