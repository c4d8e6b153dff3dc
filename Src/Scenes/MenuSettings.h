#pragma once

#include <string>

namespace Scenes {

// The menu scene's settings that the configuration may change; the values here hold until it does.
struct MenuSettings {
    // Opened by the menu's privacy-policy button.
    std::string PrivacyPolicyLink = "https://tenshot.example/privacy";
    // The game's store page, opened from the review panel.
    std::string StoreLink = "https://tenshot.example/store";
    // How long the loading screen stays up on the first opening of the menu in a run.
    float LoadingSeconds = 2.0f;
    // Why progress cannot be saved in this run (the data folder cannot be written), shown to the
    // player once; empty when it can.
    std::string SaveProblem;
};

}  // namespace Scenes
