#include "Framework/UI/ReviewPanel.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"

namespace Src::Framework::UI {

using Main::BusSystem;
using Main::Preferences;

void ReviewPanel::OnEnable() { BusSystem::VoteEvent.Add(this, &ReviewPanel::OnVote); }

void ReviewPanel::OnDisable() { BusSystem::VoteEvent.Remove(this, &ReviewPanel::OnVote); }

void ReviewPanel::OnVote() { PopIn(); }

void ReviewPanel::OnReviewFromStore() {
    // Stored first, so the answer holds even if the store app takes the player away for good.
    Preferences::SetInt(IsVotedKey, 1);
    if (!GetWorld().Devices().Links().Open(StoreLink)) {
        Engine::Log::Warning("The store page '" + StoreLink + "' could not be opened");
    }
    Hide();
}

void ReviewPanel::OnClosing() { Preferences::SetInt(IsVotedKey, 0); }

}  // namespace Src::Framework::UI
