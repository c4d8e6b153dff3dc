#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/TextLabel.h"

namespace Src::Framework::LoaderSystem {

// The menu's Play caption names the level that Play opens ("PLAY LEVEL 3"), read from the same two
// level files that Play reads, and again whenever the game writes one of them (a download, a win).
// With no level left to open it reads just "PLAY".
class PlayButtonLabel final : public Engine::Component {
public:
    // Scene setting.
    Engine::Ref<Engine::Render::TextLabel> Label;

    // The caption for the stored files as they are now.
    static std::string Caption();

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    void Refresh();

    std::uint64_t seenWrites = 0;
};

}  // namespace Src::Framework::LoaderSystem
