#pragma once

#include "Framework/UI/InformationPanel.h"

namespace Src::Framework::UI {

// Tells the player every stored level has been won; new ones come with the next download.
class NoNewLevelPanel final : public InformationPanel {
public:
    void OnNoNewLevelEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Src::Framework::UI
