/*
 * Picks the tweeny curve for an Ease value and runs it between 0 and 1, so the result is a share
 * of the way to go, which the caller blends into its own value type.
 */
#include "Engine/Tween/Ease.h"

#include <tweeny/easing.h>

namespace Engine::Tween {

float ApplyEase(Ease ease, float progress) {
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear: return easing::linear.run(progress, 0.0f, 1.0f);
        // Halfway through, this gives 0.25 while OutQuad gives 0.75: the same curve, slow at the
        // start or slow at the end.
        case Ease::InQuad: return easing::quadraticIn.run(progress, 0.0f, 1.0f);
        case Ease::OutQuad: return easing::quadraticOut.run(progress, 0.0f, 1.0f);
        case Ease::InOutQuad: return easing::quadraticInOut.run(progress, 0.0f, 1.0f);
        case Ease::InCubic: return easing::cubicIn.run(progress, 0.0f, 1.0f);
        case Ease::OutCubic: return easing::cubicOut.run(progress, 0.0f, 1.0f);
        case Ease::InOutCubic: return easing::cubicInOut.run(progress, 0.0f, 1.0f);
        case Ease::InBack: return easing::backIn.run(progress, 0.0f, 1.0f);
        case Ease::OutBack: return easing::backOut.run(progress, 0.0f, 1.0f);
        case Ease::InOutBack: return easing::backInOut.run(progress, 0.0f, 1.0f);
        case Ease::OutElastic: return easing::elasticOut.run(progress, 0.0f, 1.0f);
        case Ease::OutBounce: return easing::bounceOut.run(progress, 0.0f, 1.0f);
        case Ease::InSine: return easing::sinusoidalIn.run(progress, 0.0f, 1.0f);
        case Ease::OutSine: return easing::sinusoidalOut.run(progress, 0.0f, 1.0f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(progress, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return progress;
}

}  // namespace Engine::Tween
