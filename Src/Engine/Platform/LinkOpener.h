#pragma once

#include <string>

namespace Engine::Platform {

// Opens a web address in the player's browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool Open(const std::string& address) = 0;
};

class NoLinks : public LinkOpener {
public:
    bool Open(const std::string&) override { return false; }
};

}  // namespace Engine::Platform
