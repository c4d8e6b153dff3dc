#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

// Sets an environment variable for the life of a test and puts the old value back afterwards; SDL
// reads its driver choices from the environment when a subsystem starts.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string variable, const std::string& value) : name(std::move(variable)) {
        if (const char* old = std::getenv(name.c_str())) previous = old;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name.c_str(), previous->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace Testing
