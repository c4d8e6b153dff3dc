#include "Engine/Tween/TweenRunner.h"

#include <algorithm>

#include "Engine/Tween/TweenSequence.h"

namespace Engine::Tween {

namespace {

void End(Animation* animation, bool complete) {
    if (!animation) return;
    if (complete) {
        animation->Complete();
    } else {
        animation->Kill();
    }
}

}  // namespace

TweenHandle TweenRunner::Sequence() { return Add(std::make_unique<TweenSequence>()); }

void TweenRunner::Advance(float deltaSeconds, bool gamePaused) {
    RunGuarded([&] {
        // The list cannot grow while guarded, and an animation is only destroyed in Tidy.
        for (std::size_t index = 0; index < animations.size(); ++index) {
            Animation* animation = animations[index].get();
            if (animation && (!gamePaused || animation->RunsWhilePaused())) animation->Advance(deltaSeconds);
        }
    });
}

void TweenRunner::Kill(TweenHandle handle, bool complete) {
    if (handle.runner != this) return;
    RunGuarded([&] { End(Find(handle.id), complete); });
}

void TweenRunner::Complete(TweenHandle handle) { Kill(handle, true); }

void TweenRunner::KillTarget(const void* key, bool complete) {
    if (key == nullptr) return;
    RunGuarded([&] {
        for (Animation* animation : Snapshot()) animation->KillTarget(key, complete);
    });
}

void TweenRunner::KillAll(bool complete) {
    RunGuarded([&] {
        for (Animation* animation : Snapshot()) End(animation, complete);
    });
}

bool TweenRunner::IsActive(TweenHandle handle) const {
    if (handle.runner != this) return false;
    const Animation* animation = Find(handle.id);
    return animation && !animation->IsOver();
}

std::size_t TweenRunner::ActiveCount() const {
    const auto live = [](const std::unique_ptr<Animation>& animation) {
        return animation && !animation->IsOver();
    };
    return static_cast<std::size_t>(std::count_if(animations.begin(), animations.end(), live) +
                                    std::count_if(arrivals.begin(), arrivals.end(), live));
}

bool TweenRunner::IsAnyMoving(bool gamePaused) const {
    const auto moving = [gamePaused](const std::unique_ptr<Animation>& animation) {
        return animation && !animation->IsOver() && (!gamePaused || animation->RunsWhilePaused());
    };
    return std::any_of(animations.begin(), animations.end(), moving) ||
           std::any_of(arrivals.begin(), arrivals.end(), moving);
}

TweenHandle TweenRunner::Add(std::unique_ptr<Animation> animation) {
    animation->SetId(nextId++);
    const TweenHandle handle(this, animation->Id());
    (guardDepth > 0 ? arrivals : animations).push_back(std::move(animation));
    return handle;
}

Animation* TweenRunner::Find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    // Newest first: a handle is mostly used right after its tween was made. Ids are unique, so the
    // order of the search does not change what it finds.
    for (const auto* list : {&arrivals, &animations}) {
        for (auto animation = list->rbegin(); animation != list->rend(); ++animation) {
            if (!*animation) continue;
            if (Animation* found = (*animation)->Find(id)) return found;
        }
    }
    return nullptr;
}

std::unique_ptr<Animation> TweenRunner::Detach(std::uint64_t id, const Animation& into) {
    for (auto* list : {&arrivals, &animations}) {
        for (auto entry = list->rbegin(); entry != list->rend(); ++entry) {
            auto& slot = *entry;
            if (!slot || slot->Id() != id) continue;
            // A step must still be fresh, and a sequence may not end up inside itself.
            if (slot->HasBegun() || slot->IsOver() || slot->Find(into.Id()) != nullptr) return nullptr;
            std::unique_ptr<Animation> taken = std::move(slot);
            if (guardDepth == 0) Tidy();
            return taken;
        }
    }
    return nullptr;
}

std::vector<Animation*> TweenRunner::Snapshot() const {
    // Tweens that callbacks create while these end are new work and are left alone; otherwise a tween
    // that restarts itself on completion would never let KillTarget or KillAll finish.
    std::vector<Animation*> present;
    for (const auto* list : {&animations, &arrivals}) {
        for (const auto& animation : *list) {
            if (animation) present.push_back(animation.get());
        }
    }
    return present;
}

template <class Work>
void TweenRunner::RunGuarded(Work&& work) {
    ++guardDepth;
    work();
    if (--guardDepth == 0) Tidy();
}

void TweenRunner::Tidy() {
    // Most frames nothing has ended or arrived: then the lists stay as they are, with no allocation.
    const auto playing = [](const std::unique_ptr<Animation>& animation) { return animation && !animation->IsOver(); };
    if (arrivals.empty() && std::all_of(animations.begin(), animations.end(), playing)) return;
    // The ended animations are destroyed only after the lists are whole again, in case destroying a
    // callback's captures calls back into the runner.
    std::vector<std::unique_ptr<Animation>> ended;
    std::size_t kept = 0;
    for (auto& animation : animations) {
        if (!animation) continue;
        if (animation->IsOver()) {
            ended.push_back(std::move(animation));
        } else {
            animations[kept++] = std::move(animation);
        }
    }
    animations.resize(kept);
    for (auto& animation : arrivals) {
        if (animation) (animation->IsOver() ? ended : animations).push_back(std::move(animation));
    }
    arrivals.clear();
}

}  // namespace Engine::Tween
