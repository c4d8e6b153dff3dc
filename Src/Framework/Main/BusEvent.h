#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace Src::Framework::Main {

// A list of handlers that are all called, in the order they were added, when the event is raised.
// A handler is identified by what it calls: an object together with one of its methods, or a plain
// function. So a component removes its handler by naming the same object and method again.
template <typename... Args>
class BusEvent {
public:
    // The owner's type alone picks T, so a handler inherited from a base class can be named directly.
    template <class T>
    void Add(T* owner, void (std::type_identity_t<T>::*method)(Args...)) {
        handlers.push_back(std::make_shared<const MemberHandler<T>>(owner, method));
    }

    template <class T>
    void Remove(T* owner, void (std::type_identity_t<T>::*method)(Args...)) {
        RemoveLast(MemberHandler<T>(owner, method));
    }

    void Add(void (*function)(Args...)) { handlers.push_back(std::make_shared<const FunctionHandler>(function)); }

    void Remove(void (*function)(Args...)) { RemoveLast(FunctionHandler(function)); }

    // Handlers added or removed by a handler take effect from the next raise on; the current raise
    // keeps calling the list as it was when it began. A handler may raise events itself.
    void Raise(Args... args) {
        const auto listAtStart = handlers;
        for (const auto& handler : listAtStart) {
            handler->Invoke(args...);
        }
    }

    bool Empty() const { return handlers.empty(); }
    std::size_t Count() const { return handlers.size(); }
    void Clear() { handlers.clear(); }

private:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void Invoke(Args... args) const = 0;
        virtual bool Equals(const Handler& other) const = 0;
    };

    template <class T>
    class MemberHandler final : public Handler {
    public:
        MemberHandler(T* owner, void (T::*method)(Args...)) : owner(owner), method(method) {}

        void Invoke(Args... args) const override { (owner->*method)(args...); }

        bool Equals(const Handler& other) const override {
            const auto* same = dynamic_cast<const MemberHandler*>(&other);
            return same != nullptr && same->owner == owner && same->method == method;
        }

    private:
        T* owner;
        void (T::*method)(Args...);
    };

    class FunctionHandler final : public Handler {
    public:
        explicit FunctionHandler(void (*function)(Args...)) : function(function) {}

        void Invoke(Args... args) const override { function(args...); }

        bool Equals(const Handler& other) const override {
            const auto* same = dynamic_cast<const FunctionHandler*>(&other);
            return same != nullptr && same->function == function;
        }

    private:
        void (*function)(Args...);
    };

    // A handler added twice is called twice; removing it once takes back the most recent addition.
    void RemoveLast(const Handler& wanted) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if ((*it)->Equals(wanted)) {
                handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    // Shared, so that a raise in progress keeps its handlers alive even if they are removed meanwhile.
    std::vector<std::shared_ptr<const Handler>> handlers;
};

}  // namespace Src::Framework::Main
