#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

namespace Engine::Audio {

// A voice on a scene object: holds one clip and plays it from the start on request.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipRef initialClip) : clip(std::move(initialClip)) {}

    const ClipRef& Clip() const { return clip; }
    void SetClip(ClipRef newClip) { clip = std::move(newClip); }
    // Starts the clip from its beginning, cutting off whatever this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDestroy() override { Stop(); }

private:
    ClipRef clip;
};

}  // namespace Engine::Audio
