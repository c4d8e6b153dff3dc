/*
 * Builds tweens for scene objects and renderers from a getter, a setter and an end value, and
 * hands them to the runner of the world the object belongs to. The getter supplies the start value
 * when the tween begins, and the setter writes each step. The address of the object or renderer
 * serves as the key by which KillTweensOf finds its tweens again.
 */
#include "Engine/Tween/ObjectTweens.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"

namespace Engine::Tween {

namespace {

template <class Target>
TweenTarget TargetOf(const Target& target) {
    // The address is the key for killing; the life token with tracksLife set lets a tween notice
    // that its target is gone before it touches it.
    return TweenTarget{&target, target.Life(), true};
}

TweenRunner& RunnerOf(const SceneObject& object) { return object.GetWorld().Tweens(); }

}  // namespace

TweenHandle MoveTo(SceneObject& object, Vector3 worldTarget, float duration) {
    // The lambdas hold a plain reference, so they rely on the tween checking the target's life
    // before it calls them. The position is read when the tween begins, not here, so a delayed
    // move starts from wherever the object is by then.
    return RunnerOf(object).To<Vector3>(
        TargetOf(object), [&object] { return object.Position(); },
        [&object](const Vector3& value) { object.SetPosition(value); }, worldTarget, duration);
}

TweenHandle LocalMoveTo(SceneObject& object, Vector3 localTarget, float duration) {
    return RunnerOf(object).To<Vector3>(
        TargetOf(object), [&object] { return object.LocalPosition(); },
        [&object](const Vector3& value) { object.SetLocalPosition(value); }, localTarget, duration);
}

TweenHandle ScaleTo(SceneObject& object, Vector3 target, float duration) {
    return RunnerOf(object).To<Vector3>(
        TargetOf(object), [&object] { return object.LocalScale(); },
        [&object](const Vector3& value) { object.SetLocalScale(value); }, target, duration);
}

TweenHandle ScaleTo(SceneObject& object, float uniformTarget, float duration) {
    return ScaleTo(object, Vector3{uniformTarget, uniformTarget, uniformTarget}, duration);
}

namespace {

// One axis of the scale, the other two left as they are at each step.
TweenHandle ScaleAxisTo(SceneObject& object, float Vector3::*axis, float target, float duration) {
    return RunnerOf(object).To<float>(
        TargetOf(object), [&object, axis] { return object.LocalScale().*axis; },
        [&object, axis](const float& value) {
            // The whole scale is read afresh at each step, so ScaleXTo and ScaleYTo can run
            // together without undoing each other.
            Vector3 scale = object.LocalScale();
            scale.*axis = value;
            object.SetLocalScale(scale);
        },
        target, duration);
}

}  // namespace

TweenHandle ScaleXTo(SceneObject& object, float target, float duration) {
    return ScaleAxisTo(object, &Vector3::x, target, duration);
}

TweenHandle ScaleYTo(SceneObject& object, float target, float duration) {
    return ScaleAxisTo(object, &Vector3::y, target, duration);
}

TweenHandle ColorTo(Render::Renderer& renderer, Color target, float duration) {
    // The world comes from the renderer's object, but the key is the renderer, so killing the
    // object's tweens by key does not match this one.
    return RunnerOf(renderer.Object()).To<Color>(
        TargetOf(renderer), [&renderer] { return renderer.GetColor(); },
        [&renderer](const Color& value) { renderer.SetColor(value); }, target, duration);
}

TweenHandle FadeTo(Render::Renderer& renderer, float alpha, float duration) {
    return RunnerOf(renderer.Object()).To<float>(
        TargetOf(renderer), [&renderer] { return renderer.GetColor().a; },
        [&renderer](const float& value) { renderer.SetColor(renderer.GetColor().WithAlpha(value)); }, alpha,
        duration);
}

TweenHandle OpacityTo(Render::Renderer& renderer, float opacity, float duration) {
    return RunnerOf(renderer.Object()).To<float>(
        TargetOf(renderer), [&renderer] { return renderer.Opacity(); },
        [&renderer](const float& value) { renderer.SetOpacity(value); }, opacity, duration);
}

TweenHandle FadeTreeTo(SceneObject& root, float opacity, float duration) {
    TweenHandle fade = RunnerOf(root).Sequence();
    // The renderers are gathered now, so a part added later is not faded. Each part starts from
    // its own opacity, and all share the same target and duration.
    for (Render::Renderer* part : root.GetComponentsInChildren<Render::Renderer>()) {
        fade.Join(OpacityTo(*part, opacity, duration));
    }
    return fade;
}

void SetTreeOpacity(SceneObject& root, float opacity) {
    // Takes effect at once and stops no tween: a fade still running writes its own opacity at its
    // next step.
    for (Render::Renderer* part : root.GetComponentsInChildren<Render::Renderer>()) part->SetOpacity(opacity);
}

void KillTweensOf(const SceneObject& object, bool complete) { RunnerOf(object).KillTarget(&object, complete); }

void KillTweensOf(const Render::Renderer& renderer, bool complete) {
    RunnerOf(renderer.Object()).KillTarget(&renderer, complete);
}

}  // namespace Engine::Tween
