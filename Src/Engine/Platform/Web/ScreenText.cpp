/*
 * Describes a world's labels and sprites as JSON and exports two C functions through which the
 * page's script asks for it. SetWorld chooses the world, and each exported call reads that world
 * as it is at that moment, so nothing has to be kept up to date between calls. With no world set,
 * the answers are an empty array and null.
 */
#include "Engine/Platform/Web/ScreenText.h"

#include <emscripten.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Storage/JsonValue.h"

namespace Engine::Platform::Web {

namespace {

const World* shown = nullptr;
// Keeps the returned characters alive after an exported call ends. Both exports share it, so a
// result must be copied before either is called again.
std::string lastJson;

}  // namespace

std::string ScreenText::Json(const World& world) {
    Storage::JsonValue texts = Storage::JsonValue::Array();
    for (const Render::TextLabel* label : world.FindAll<Render::TextLabel>()) {
        if (label->IsActiveAndEnabled() && !label->Text().empty()) texts.Append(Storage::JsonValue::String(label->Text()));
    }
    return texts.Dump();
}

std::string ScreenText::BoxJson(const World& world, const std::string& objectName) {
    const Render::Camera* camera = nullptr;
    for (const Render::Camera* candidate : world.FindAll<Render::Camera>()) {
        if (candidate->IsActiveAndEnabled()) {
            camera = candidate;
            break;
        }
    }
    if (camera == nullptr) return "null";
    for (const Render::Sprite* sprite : world.FindAll<Render::Sprite>()) {
        const SceneObject& object = sprite->Object();
        // An inactive sprite does not end the search: a later active one on an object of the same
        // name can still answer.
        if (!sprite->IsActiveAndEnabled() || object.Name() != objectName) continue;
        const Vector3 scale = object.LocalScale();
        const float scaleToPixels = camera->PixelsPerUnit(world.ScreenWidth(), world.ScreenHeight());
        const float width = sprite->Width() * scale.x * scaleToPixels;
        const float height = sprite->Height() * scale.y * scaleToPixels;
        const Vector3 centre = camera->WorldToScreen(object.Position(), world.ScreenWidth(), world.ScreenHeight());
        Storage::JsonValue box = Storage::JsonValue::Array();
        // The position is the centre, so half the size is taken off: centre (100, 50) and size 40
        // by 20 give [80, 40, 40, 20].
        for (const float edge : {centre.x - width / 2, centre.y - height / 2, width, height}) {
            box.Append(Storage::JsonValue::Float(edge));
        }
        return box.Dump();
    }
    return "null";
}

// Only the pointer is kept, so it must be cleared or replaced before that world is destroyed.
void ScreenText::SetWorld(const World* world) { shown = world; }

}  // namespace Engine::Platform::Web

extern "C" EMSCRIPTEN_KEEPALIVE const char* tenshot_screen_text() {
    using Engine::Platform::Web::ScreenText;
    Engine::Platform::Web::lastJson = Engine::Platform::Web::shown ? ScreenText::Json(*Engine::Platform::Web::shown) : "[]";
    return Engine::Platform::Web::lastJson.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tenshot_screen_box(const char* objectName) {
    using Engine::Platform::Web::ScreenText;
    const std::string name = objectName != nullptr ? objectName : "";
    Engine::Platform::Web::lastJson =
        Engine::Platform::Web::shown ? ScreenText::BoxJson(*Engine::Platform::Web::shown, name) : "null";
    return Engine::Platform::Web::lastJson.c_str();
}
