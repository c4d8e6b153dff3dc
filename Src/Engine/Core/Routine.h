#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// A timed routine: a coroutine that a component starts and the world resumes once per frame.
// Write it as a member function returning Routine and pause it with `co_await Wait(seconds)`,
// `co_await NextFrame()` or `co_await WaitUntil(condition)`.
class Routine {
public:
    struct promise_type {
        double wakeTime = 0.0;            // world time at which a Wait ends
        bool waitsForNextFrame = false;   // resumed at the next routine step whatever the time
        std::function<bool()> condition;  // resumed once this holds
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle coroutine) : handle(coroutine) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to its new owner (the component that runs it).
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Pauses a routine for a number of seconds of game time.
struct Wait {
    float seconds = 0.0f;
    explicit Wait(float duration) : seconds(duration) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Pauses a routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept { routine.promise().waitsForNextFrame = true; }
    void await_resume() const noexcept {}
};

// Pauses a routine until a condition holds; it is checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> check) : condition(std::move(check)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle routine) const { routine.promise().condition = condition; }
    void await_resume() const noexcept {}
};

}  // namespace Engine
