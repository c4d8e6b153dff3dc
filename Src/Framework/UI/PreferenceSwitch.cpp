#include "Framework/UI/PreferenceSwitch.h"

#include "Framework/Main/Preferences.h"

namespace Src::Framework::UI {

using Main::Preferences;

bool PreferenceSwitch::IsOn() const { return Preferences::GetInt(Key, DefaultOn ? 1 : 0) != 0; }

void PreferenceSwitch::OnEnable() {
    // Read afresh: the other switch over the same key may have changed it meanwhile.
    const bool isOn = IsOn();
    Show(isOn);
    if (Apply) Apply(isOn);
}

void PreferenceSwitch::Toggle() {
    const bool isOn = !IsOn();
    Preferences::SetInt(Key, isOn ? 1 : 0);
    Show(isOn);
    if (Apply) Apply(isOn);
}

void PreferenceSwitch::Show(bool isOn) {
    if (OnPicture) OnPicture->SetActive(isOn);
    if (OffPicture) OffPicture->SetActive(!isOn);
}

}  // namespace Src::Framework::UI
