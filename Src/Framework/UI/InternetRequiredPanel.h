#pragma once

#include "Framework/UI/InformationPanel.h"

namespace Src::Framework::UI {

// Tells the player there is no level to play yet: the levels arrive from the database, which needs a connection.
class InternetRequiredPanel final : public InformationPanel {
public:
    void OnNoInternetEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Src::Framework::UI
