/*
 * Listens for BootstrapperLoadedEvent while enabled and then brings the panel up.
 */
#include "Framework/UI/SaveProblemPanel.h"

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using Main::BusSystem;

void SaveProblemPanel::OnEnable() { BusSystem::BootstrapperLoadedEvent.Add(this, &SaveProblemPanel::OnMenuLoaded); }

void SaveProblemPanel::OnDisable() {
    BusSystem::BootstrapperLoadedEvent.Remove(this, &SaveProblemPanel::OnMenuLoaded);
}

void SaveProblemPanel::OnMenuLoaded() {
    // Without a root nothing pops in; otherwise the root is activated first, then animated.
    if (!PanelRoot) return;
    PanelRoot->SetActive(true);
    PopIn();
}

}  // namespace Src::Framework::UI
