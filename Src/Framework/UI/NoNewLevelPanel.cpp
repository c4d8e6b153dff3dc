/*
 * Pops the panel in whenever NoNewLevelEvent is raised; the handler is added on enable and removed
 * on disable, so the pair must match.
 */
#include "Framework/UI/NoNewLevelPanel.h"

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using Main::BusSystem;

void NoNewLevelPanel::OnEnable() { BusSystem::NoNewLevelEvent.Add(this, &NoNewLevelPanel::OnNoNewLevelEvent); }

void NoNewLevelPanel::OnDisable() { BusSystem::NoNewLevelEvent.Remove(this, &NoNewLevelPanel::OnNoNewLevelEvent); }

void NoNewLevelPanel::OnNoNewLevelEvent() { PopIn(); }

}  // namespace Src::Framework::UI
