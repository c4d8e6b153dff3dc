#pragma once

#include <string>
#include <vector>

#include "Engine/Platform/LinkOpener.h"

namespace Engine::Platform::Headless {

// A browser for runs without one: every address asked for is written down, oldest first. It reports
// success unless told to act as a device that cannot open links.
class RecordingLinks : public LinkOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return opens;
    }

    void SetOpens(bool succeed) { opens = succeed; }
    const std::vector<std::string>& Opened() const { return opened; }
    void Clear() { opened.clear(); }

private:
    std::vector<std::string> opened;
    bool opens = true;
};

}  // namespace Engine::Platform::Headless
