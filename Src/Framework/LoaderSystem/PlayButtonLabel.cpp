#include "Framework/LoaderSystem/PlayButtonLabel.h"

#include <exception>

#include "Framework/LoaderSystem/LevelFiles.h"

namespace Src::Framework::LoaderSystem {

std::string PlayButtonLabel::Caption() {
    try {
        const auto levels = LevelFiles::LevelList();
        int position = 0;
        try {
            position = LevelFiles::ReadProgress().lastLevelNo;
        } catch (const std::exception&) {
            // Play starts the first level without a progress file, and so does the caption.
        }
        if (position < 0) position = 0;
        if (static_cast<std::size_t>(position) >= levels->levels.size()) return "PLAY";
        return "PLAY LEVEL " + std::to_string(levels->levels[static_cast<std::size_t>(position)].levelNo + 1);
    } catch (const std::exception&) {
        // Play itself logs the unreadable file when it is pressed.
        return "PLAY";
    }
}

void PlayButtonLabel::Update() {
    if (LevelFiles::WriteCount() != seenWrites) Refresh();
}

void PlayButtonLabel::Refresh() {
    seenWrites = LevelFiles::WriteCount();
    if (Label) Label->SetText(Caption());
}

}  // namespace Src::Framework::LoaderSystem
