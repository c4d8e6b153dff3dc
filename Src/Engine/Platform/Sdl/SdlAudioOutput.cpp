#include "Engine/Platform/Sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"

namespace Engine::Platform::Sdl {

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;

}  // namespace

SdlAudioOutput::SdlAudioOutput(Opening opening, int bufferSamples) : bufferSamples(bufferSamples) {
    if (opening == Opening::Now) Open();
}

void SdlAudioOutput::Open() {
    if (tried) return;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warning(std::string("No sound: SDL audio could not start (") + SDL_GetError() + ")");
        return;
    }
    audioStarted = true;
    open = OpenDevice();
    // The device is tried once; without one, SDL's audio would only keep a thread watching for sound
    // cards all game long (and make quitting wait for it), so it is stopped now.
    if (!open) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted = false;
    }
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for the callback to finish, so the voices can go after it.
    if (open) SDL_CloseAudioDevice(device);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = Rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Channels;
    wanted.samples = static_cast<Uint16>(std::clamp(bufferSamples, 64, 8192));
    wanted.callback = &SdlAudioOutput::MixVoices;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the sound card takes, so the mixing here always
    // works in one known format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        Log::Warning(std::string("No sound: no audio device could be opened (") + SDL_GetError() + ")");
        return false;
    }
    deviceRate = got.freq;
    deviceFormat = got.format;
    deviceChannels = got.channels;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::MixVoices(void* self, std::uint8_t* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    SDL_memset(stream, 0, static_cast<std::size_t>(length));  // silence in signed 16-bit samples
    for (auto& [source, voice] : output.voices) {
        if (!voice.bytes) continue;
        const std::size_t left = voice.bytes->size() - voice.position;
        const std::size_t count = std::min(left, static_cast<std::size_t>(length));
        SDL_MixAudioFormat(stream, voice.bytes->data() + voice.position, output.deviceFormat,
                           static_cast<Uint32>(count), SDL_MIX_MAXVOLUME);
        voice.position += count;
        // The bytes stay until the main thread replaces or stops the voice: nothing is freed here.
    }
}

void SdlAudioOutput::Play(const void* source, const Audio::ClipRef& clip) {
    if (!open) return;
    Bytes bytes = clip ? BytesFor(clip) : nullptr;
    SDL_LockAudioDevice(device);
    // Playing on the source's own voice replaces whatever it was playing.
    Voice replaced = std::exchange(voices[source], Voice{std::move(bytes), 0});
    SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::Stop(const void* source) {
    if (!open) return;
    SDL_LockAudioDevice(device);
    // Sources come and go with the objects they sit on, so a stopped one is forgotten.
    const auto found = voices.find(source);
    Voice stopped;
    if (found != voices.end()) {
        stopped = std::move(found->second);
        voices.erase(found);
    }
    SDL_UnlockAudioDevice(device);
}

bool SdlAudioOutput::IsPlaying(const void* source) const {
    if (!open) return false;
    SDL_LockAudioDevice(device);
    const auto found = voices.find(source);
    const bool playing =
        found != voices.end() && found->second.bytes && found->second.position < found->second.bytes->size();
    SDL_UnlockAudioDevice(device);
    return playing;
}

int SdlAudioOutput::VoicesPlaying() const {
    if (!open) return 0;
    SDL_LockAudioDevice(device);
    const auto count = std::count_if(voices.begin(), voices.end(), [](const auto& entry) {
        return entry.second.bytes && entry.second.position < entry.second.bytes->size();
    });
    SDL_UnlockAudioDevice(device);
    return static_cast<int>(count);
}

SdlAudioOutput::Bytes SdlAudioOutput::BytesFor(const Audio::ClipRef& clip) {
    auto found = converted.find(clip.get());
    // The same address may belong to a newer clip once the old one is gone.
    if (found != converted.end() && found->second.clip.lock() == clip) return found->second.bytes;
    ForgetDeadClips();
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    if (!Convert(*clip, *bytes)) return nullptr;
    Converted entry{clip, std::move(bytes)};
    return converted.insert_or_assign(clip.get(), std::move(entry)).first->second.bytes;
}

bool SdlAudioOutput::Convert(const Audio::AudioClip& clip, std::vector<std::uint8_t>& bytes) const {
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 1, clip.sampleRate, deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Log::Warning("Cannot convert '" + clip.name + "' for the audio device: " + SDL_GetError());
        return false;
    }
    const int length = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(conversion.len_mult));
    SDL_memcpy(bytes.data(), clip.samples.data(), static_cast<std::size_t>(length));
    conversion.buf = bytes.data();
    conversion.len = length;
    if (SDL_ConvertAudio(&conversion) < 0) {
        Log::Warning("Cannot convert '" + clip.name + "' for the audio device: " + SDL_GetError());
        return false;
    }
    bytes.resize(static_cast<std::size_t>(conversion.len_cvt));
    return !bytes.empty();
}

void SdlAudioOutput::ForgetDeadClips() {
    // A playing voice keeps its own share of the bytes, so dropping the entry never cuts a sound.
    std::erase_if(converted, [](const auto& item) { return item.second.clip.expired(); });
}

}  // namespace Engine::Platform::Sdl
