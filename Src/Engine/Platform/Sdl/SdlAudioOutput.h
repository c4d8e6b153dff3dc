#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine::Platform::Sdl {

// Sound through SDL's own audio device, mixed here: every source plays one sound at a time, so a new
// clip on a source cuts only that source's sound, and the sounds of all sources are added together in
// SDL's audio callback. A clip is converted to the device's format once and kept while it lives.
// Without an audio device it says so once and stays silent.
class SdlAudioOutput : public Audio::AudioOutput {
public:
    // Later leaves the device shut until Open: the window shows its first frame without waiting for
    // the sound card, and sounds asked for before then are not played.
    enum class Opening { Now, Later };

    // Small buffers keep the sound close to the tap that caused it.
    static constexpr int DefaultBufferSamples = 512;

    // `bufferSamples` per mixing step: fewer steps a second cost less where the mixing itself is slow
    // to wake (a browser's audio callback).
    explicit SdlAudioOutput(Opening opening = Opening::Now, int bufferSamples = DefaultBufferSamples);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool HasDevice() const { return open; }
    // Starts SDL's audio and opens the device; only the first call does anything.
    void Open();

    void Play(const void* source, const Audio::ClipRef& clip) override;
    void Stop(const void* source) override;
    bool IsPlaying(const void* source) const override;
    // How many sounds are playing now, across all sources.
    int VoicesPlaying() const;

private:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    struct Converted {
        std::weak_ptr<const Audio::AudioClip> clip;
        Bytes bytes;  // in the device's format; a playing voice shares them
    };

    // One source's sound, read by the audio callback; changed only with the device locked.
    struct Voice {
        Bytes bytes;
        std::size_t position = 0;
    };

    bool OpenDevice();
    Bytes BytesFor(const Audio::ClipRef& clip);
    bool Convert(const Audio::AudioClip& clip, std::vector<std::uint8_t>& bytes) const;
    void ForgetDeadClips();
    // SDL's audio thread, with the device locked: adds every voice into `stream`.
    static void MixVoices(void* self, std::uint8_t* stream, int length);

    bool tried = false;
    int bufferSamples;
    bool audioStarted = false;
    bool open = false;
    std::uint32_t device = 0;
    int deviceRate = 0;
    std::uint16_t deviceFormat = 0;
    int deviceChannels = 0;
    std::map<const Audio::AudioClip*, Converted> converted;
    std::map<const void*, Voice> voices;
};

}  // namespace Engine::Platform::Sdl
