#pragma once

#include <memory>

namespace Engine {

class World;

// Anything the game may hold a weak handle to. The token dies with the object, so handles and tweens
// that still point at it can tell that it is gone instead of touching freed memory.
class Trackable {
public:
    Trackable() : life(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const void> Life() const { return life; }
    bool IsAlive() const { return life != nullptr; }

private:
    friend class World;
    void EndLife() { life.reset(); }

    std::shared_ptr<const void> life;
};

}  // namespace Engine
