#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Audio {

// A short sound: mono 16-bit samples. The game's clips are made in code, so no sound files ship.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef MakeClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = 44100) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), sampleRate, std::move(samples)});
}

}  // namespace Engine::Audio
