#pragma once

#include <string>
#include <vector>

namespace Bench {

// What one whole program run cost: wall time from fork to exit, and its peak resident memory.
struct ChildRun {
    int exitCode = -1;
    double milliseconds = 0.0;
    double peakMegabytes = 0.0;
};

// Runs a program to its end, with its output thrown away, and measures it with getrusage of the child.
ChildRun RunChild(const std::vector<std::string>& arguments);

// A display for window figures: the one the bench was started on, else a private Xvfb started on first
// use and stopped at exit. Empty when there is neither; `why` then says so.
const std::string& Display(std::string& why);

// A temporary folder of its own, removed with everything in it when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace Bench
