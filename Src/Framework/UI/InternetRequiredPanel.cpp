/*
 * Pops the panel in when the bus reports no internet; it listens only while enabled, so the panel
 * must be active before the event is raised.
 */
#include "Framework/UI/InternetRequiredPanel.h"

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using Main::BusSystem;

void InternetRequiredPanel::OnEnable() {
    BusSystem::NoInternetEvent.Add(this, &InternetRequiredPanel::OnNoInternetEvent);
}

void InternetRequiredPanel::OnDisable() {
    BusSystem::NoInternetEvent.Remove(this, &InternetRequiredPanel::OnNoInternetEvent);
}

void InternetRequiredPanel::OnNoInternetEvent() { PopIn(); }

}  // namespace Src::Framework::UI
