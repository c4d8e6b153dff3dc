#pragma once

#include <functional>
#include <string>

#include "Engine/Platform/LinkOpener.h"

namespace Engine::Platform::Sdl {

// Opens web pages in the player's browser through SDL. Only plain http and https addresses are
// passed on; anything else (files, scripts, other schemes) is refused and logged, so a bad address
// from a server cannot start other programs.
class SdlLinks : public LinkOpener {
public:
    using Opener = std::function<bool(const std::string& address)>;

    // Opens through SDL_OpenURL.
    SdlLinks();
    // Opens through `opener` instead, once an address has passed the check.
    explicit SdlLinks(Opener opener);

    bool Open(const std::string& address) override;
    static bool IsWebAddress(const std::string& address);

private:
    static bool OpenWithSdl(const std::string& address);

    Opener opener;
};

}  // namespace Engine::Platform::Sdl
