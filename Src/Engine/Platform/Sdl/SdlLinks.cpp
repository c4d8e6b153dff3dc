#include "Engine/Platform/Sdl/SdlLinks.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "Engine/Core/Log.h"

namespace Engine::Platform::Sdl {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Spaces and control characters have no place in an address and could split it for a helper program.
bool IsPlain(unsigned char letter) { return letter > 0x20 && letter != 0x7F; }

// The refused address goes into the log with its odd characters masked, so it stays one line.
std::string Printable(const std::string& address) {
    std::string shown = address;
    std::replace_if(
        shown.begin(), shown.end(),
        [](char letter) { return letter != ' ' && !IsPlain(static_cast<unsigned char>(letter)); }, '?');
    return shown;
}

}  // namespace

SdlLinks::SdlLinks() : opener(&SdlLinks::OpenWithSdl) {}

SdlLinks::SdlLinks(Opener customOpener) : opener(std::move(customOpener)) {}

bool SdlLinks::IsWebAddress(const std::string& address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = std::string_view(address).substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = std::string_view(address).substr(7);
    } else {
        return false;
    }
    // There has to be a host: "https://" alone or "https:///path" is no page.
    if (rest.empty() || rest.front() == '/') return false;
    return std::all_of(address.begin(), address.end(), [](char letter) { return IsPlain(static_cast<unsigned char>(letter)); });
}

bool SdlLinks::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Refused to open '" + Printable(address) + "': only http and https addresses are opened");
        return false;
    }
    return opener && opener(address);
}

bool SdlLinks::OpenWithSdl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) < 0) {
        Log::Warning("Cannot open '" + address + "' in the browser: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine::Platform::Sdl
