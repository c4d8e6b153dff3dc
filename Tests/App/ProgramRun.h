#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

struct ProgramResult {
    int status = -1;         // the exit status, or -1 when the program was killed or timed out
    bool timedOut = false;
    std::string errors;      // everything written to stderr
    long peakKilobytes = 0;  // the most memory the program held at any one time
};

// Runs a program with the given arguments and extra environment entries ("NAME=value"), stdout thrown
// away, and kills it when it runs longer than `limit`: a program that hangs fails its test instead of
// holding up the suite. With `fileSizeLimit` >= 0 no file of the program can grow past that many
// bytes, as if the disk were full; the signal for it is ignored unless `leaveFileSizeSignal`, when
// the program must see to it itself.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {},
                                std::chrono::milliseconds limit = std::chrono::seconds(20), long fileSizeLimit = -1,
                                bool leaveFileSizeSignal = false) {
    ProgramResult result;
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        if (fileSizeLimit >= 0) {
            // Ignored, the signal stays ignored across exec, and a write past the limit fails with EFBIG.
            signal(SIGXFSZ, leaveFileSizeSignal ? SIG_DFL : SIG_IGN);
            const rlimit bytes{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &bytes);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(errorPipe[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd waiting{errorPipe[0], POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t count = read(errorPipe[0], buffer, sizeof buffer);
        if (count <= 0) break;
        result.errors.append(buffer, static_cast<std::size_t>(count));
    }
    close(errorPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.peakKilobytes = usage.ru_maxrss;
    if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace Testing
