#pragma once

#include "Framework/UI/InformationPanel.h"

namespace Src::Framework::UI {

// Tells the player, once a run, that nothing they do will be kept because the data folder cannot be
// written, and where that folder is. It goes up over the menu when the loading screen goes away
// (which happens on the first opening of the menu only). Unlike the other panels the component sits
// on an object of its own that stays active, so that it hears the menu load while its root is hidden.
class SaveProblemPanel final : public InformationPanel {
public:
    void OnMenuLoaded();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Src::Framework::UI
