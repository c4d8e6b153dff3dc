#include "Engine/Platform/Sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "Engine/Core/Log.h"

namespace Engine::Platform::Sdl {

namespace {

constexpr int ChannelsAtATime = 8;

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
    if (open) {
        Mix_HaltChannel(-1);
        for (auto& [address, entry] : converted) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::OpenDevice() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, bufferSamples) < 0) {
        Log::Warning(std::string("No sound: no audio device could be opened (") + Mix_GetError() + ")");
        return false;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&deviceRate, &format, &deviceChannels) == 0) {
        Log::Warning(std::string("No sound: the audio device did not report its format (") + Mix_GetError() + ")");
        Mix_CloseAudio();
        return false;
    }
    deviceFormat = format;
    channelCount = Mix_AllocateChannels(ChannelsAtATime);
    for (int channel = channelCount - 1; channel >= 0; --channel) freeChannels.push_back(channel);
    return true;
}

void SdlAudioOutput::Play(const void* source, const Audio::ClipRef& clip) {
    if (!open) return;
    const int channel = ChannelFor(source);
    if (channel < 0) return;
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (chunk == nullptr) {
        Mix_HaltChannel(channel);
        return;
    }
    // Playing on the source's own channel replaces whatever it was playing.
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning("Cannot play '" + clip->name + "': " + Mix_GetError());
    }
}

void SdlAudioOutput::Stop(const void* source) {
    const auto found = channels.find(source);
    if (found == channels.end()) return;
    // A stopped source gives its channel back: sources come and go with the objects they sit on.
    Mix_HaltChannel(found->second);
    freeChannels.push_back(found->second);
    channels.erase(found);
}

bool SdlAudioOutput::IsPlaying(const void* source) const {
    const auto found = channels.find(source);
    return found != channels.end() && Mix_Playing(found->second) != 0;
}

int SdlAudioOutput::VoicesPlaying() const { return open ? Mix_Playing(-1) : 0; }

int SdlAudioOutput::ChannelFor(const void* source) {
    if (const auto found = channels.find(source); found != channels.end()) return found->second;
    if (freeChannels.empty()) {
        const int grown = Mix_AllocateChannels(channelCount + ChannelsAtATime);
        if (grown <= channelCount) {
            Log::Warning(std::string("Cannot add mixer channels: ") + Mix_GetError());
            return -1;
        }
        for (int channel = grown - 1; channel >= channelCount; --channel) freeChannels.push_back(channel);
        channelCount = grown;
    }
    const int channel = freeChannels.back();
    freeChannels.pop_back();
    channels[source] = channel;
    return channel;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const Audio::ClipRef& clip) {
    auto found = converted.find(clip.get());
    // The same address may belong to a newer clip once the old one is gone.
    if (found != converted.end() && found->second.clip.lock() == clip) return found->second.chunk;
    ForgetDeadClips();
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    Converted entry;
    entry.clip = clip;
    if (!Convert(*clip, entry.bytes)) return nullptr;
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    if (entry.chunk == nullptr) {
        Log::Warning("Cannot load '" + clip->name + "' into the mixer: " + Mix_GetError());
        return nullptr;
    }
    // Moving the bytes keeps their buffer, so the chunk still points at them.
    return converted.insert_or_assign(clip.get(), std::move(entry)).first->second.chunk;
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
    std::erase_if(converted, [](const auto& item) {
        if (!item.second.clip.expired()) return false;
        Mix_FreeChunk(item.second.chunk);
        return true;
    });
}

}  // namespace Engine::Platform::Sdl
