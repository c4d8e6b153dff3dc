#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Tween/ValueTrack.h"

namespace Engine::Tween {

// Numbers blend directly; other value types (Vector3, Color) bring their own static Lerp.
template <class T>
concept Blendable = std::is_arithmetic_v<T> || requires(const T& value, float amount) {
    { T::Lerp(value, value, amount) } -> std::convertible_to<T>;
};

// A ValueTrack for one value type, read and written through the getter and setter it was given.
template <Blendable T>
class LerpTrack final : public ValueTrack {
public:
    LerpTrack(std::function<T()> getter, std::function<void(const T&)> setter, T endValue)
        : getter(std::move(getter)), setter(std::move(setter)), start(endValue), end(std::move(endValue)) {}

    void ReadStart() override {
        if (getter) start = getter();
    }

    void Apply(float amount) override {
        if (setter) setter(Blend(start, end, amount));
    }

    void ApplyEndpoint(bool atEnd) override {
        if (setter) setter(atEnd ? end : start);
    }

private:
    static T Blend(const T& from, const T& to, float amount) {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(std::lround(from + (to - from) * amount));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<T>(from + (to - from) * amount);
        } else {
            return T::Lerp(from, to, amount);
        }
    }

    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start;
    T end;
};

}  // namespace Engine::Tween
