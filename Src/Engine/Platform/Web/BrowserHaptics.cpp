#include "Engine/Platform/Web/BrowserHaptics.h"

#include <emscripten.h>

namespace Engine::Platform::Web {

namespace {

// Browsers without vibration (desktops, some phones) simply have no navigator.vibrate.
EM_JS(void, VibrateFor, (int milliseconds), {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void BrowserHaptics::Impact(Haptics::ImpactStrength strength) {
    VibrateFor(strength == Haptics::ImpactStrength::Light ? LightMilliseconds : MediumMilliseconds);
}

}  // namespace Engine::Platform::Web
