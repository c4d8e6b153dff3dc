#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Scenes {

// The game's sound effects, made in code once per run.
class SoundBank {
public:
    static const SoundBank& Get();

    Engine::Audio::ClipRef Shot;
    Engine::Audio::ClipRef Match;
    Engine::Audio::ClipRef MatchSparkle;  // the checkers' own second voice
    Engine::Audio::ClipRef BonusTick;
    Engine::Audio::ClipRef Win;
    Engine::Audio::ClipRef Lose;
    Engine::Audio::ClipRef Praise;

private:
    SoundBank();
};

}  // namespace Scenes
