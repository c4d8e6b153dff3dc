#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine {
class SceneObject;
namespace Render {
class Renderer;
}
}  // namespace Engine

// Tweens of scene objects and renderers, run by the world's tween runner. Each tween is keyed to its
// object (or renderer), so KillTweensOf stops them all, and it is dropped silently if that target is
// destroyed first.
namespace Engine::Tween {

TweenHandle MoveTo(SceneObject& object, Vector3 worldTarget, float duration);
TweenHandle LocalMoveTo(SceneObject& object, Vector3 localTarget, float duration);
TweenHandle ScaleTo(SceneObject& object, Vector3 target, float duration);
TweenHandle ScaleTo(SceneObject& object, float uniformTarget, float duration);
TweenHandle ScaleXTo(SceneObject& object, float target, float duration);
TweenHandle ScaleYTo(SceneObject& object, float target, float duration);
TweenHandle ColorTo(Render::Renderer& renderer, Color target, float duration);
TweenHandle FadeTo(Render::Renderer& renderer, float alpha, float duration);
// The renderer's see-through share, which leaves its colour (and any colour tween) alone.
TweenHandle OpacityTo(Render::Renderer& renderer, float opacity, float duration);

// Every renderer of the object and its active children, by opacity, as one sequence.
TweenHandle FadeTreeTo(SceneObject& root, float opacity, float duration);
void SetTreeOpacity(SceneObject& root, float opacity);

void KillTweensOf(const SceneObject& object, bool complete = false);
void KillTweensOf(const Render::Renderer& renderer, bool complete = false);

}  // namespace Engine::Tween
