#include "Engine/Platform/Web/ScreenText.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/World.h"
#include "Engine/Render/TextLabel.h"

namespace Engine::Platform::Web {

namespace {

const World* shown = nullptr;
std::string lastJson;

}  // namespace

std::string ScreenText::Json(const World& world) {
    nlohmann::json texts = nlohmann::json::array();
    for (const Render::TextLabel* label : world.FindAll<Render::TextLabel>()) {
        if (label->IsActiveAndEnabled() && !label->Text().empty()) texts.push_back(label->Text());
    }
    return texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ScreenText::SetWorld(const World* world) { shown = world; }

}  // namespace Engine::Platform::Web

extern "C" EMSCRIPTEN_KEEPALIVE const char* tenshot_screen_text() {
    using Engine::Platform::Web::ScreenText;
    Engine::Platform::Web::lastJson = Engine::Platform::Web::shown ? ScreenText::Json(*Engine::Platform::Web::shown) : "[]";
    return Engine::Platform::Web::lastJson.c_str();
}
