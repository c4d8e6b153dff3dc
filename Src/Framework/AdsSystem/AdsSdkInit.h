#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Services/Ads/AdTypes.h"

namespace Src::Framework::AdsSystem {

// Starts the advertisement network once per run, on its first frame, and then loads the first
// interstitial and the first rewarded advertisement. Placed in a scene that opens again later, it does
// nothing the second time.
class AdsSdkInit final : public Engine::Component {
public:
    // A missing status is ignored; with one, the run counts as initialised and the first full-screen
    // advertisements start loading. The banner waits for the first board.
    static void OnInitializationComplete(const std::optional<Services::Ads::InitializationStatus>& status);

protected:
    void Start() override;
};

}  // namespace Src::Framework::AdsSystem
