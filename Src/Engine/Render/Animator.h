#pragma once

#include <functional>
#include <map>
#include <string>

#include "Engine/Core/Component.h"

namespace Engine::Render {

// Plays named clips on its object, one at a time. A clip is a length in seconds and, optionally, what it
// does to the object's look at each moment, given as the share of the clip played so far (0 to 1).
// The default clip starts over every time the object becomes active, as an intro animation should.
class Animator : public Component {
public:
    struct Clip {
        float Length = 0.0f;
        std::function<void(float normalizedTime)> Apply;
    };

    // Played whenever the object becomes active; empty for none.
    std::string DefaultClip;

    void AddClip(const std::string& name, Clip clip);
    bool HasClip(const std::string& name) const;

    // Starts the clip from its beginning, also when it is the one playing. An unknown name is logged and
    // leaves the animator as it was.
    void Play(const std::string& name);

    // The clip playing now, or empty.
    const std::string& CurrentClip() const { return current; }
    // How far the current clip has played: 0 at its start, 1 at its end, and above 1 once it has played
    // longer than its length. With no clip, or a clip of no length, there is nothing to wait for: 1.
    float NormalizedTime() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ApplyCurrent() const;

    std::map<std::string, Clip> clips;
    std::string current;
    float elapsed = 0.0f;
};

}  // namespace Engine::Render
