#pragma once

#include <string>

#include "Framework/UI/InformationPanel.h"

namespace Src::Framework::UI {

// Asks for a store review on the starts the bootstrapper picks. Going to the store page stores the
// answer for good; closing the panel leaves the request for a later start.
class ReviewPanel final : public InformationPanel {
public:
    // Preference key: 1 once the player has gone to the store page.
    static constexpr const char* IsVotedKey = "IsVoted";

    // Scene setting: the game's page in the store.
    std::string StoreLink;

    void OnVote();
    void OnReviewFromStore();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClosing() override;
};

}  // namespace Src::Framework::UI
