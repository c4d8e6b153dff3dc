/*
 * Runs programs as forked children, measures each with wait4, and supplies a display for their
 * windows and a folder for their files. Display builds one PrivateDisplay on its first call; that
 * adopts the DISPLAY already set, or starts an X server and sets DISPLAY itself. Children inherit
 * the environment, so Display has to be called before RunChild starts a program that opens a
 * window. Destructors stop the server and remove the folders.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Bench {

ChildRun RunChild(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings in arguments, and execv needs the closing null. The first
    // argument must be the program's path, since execv does not search PATH.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    // A failed fork or wait returns the defaults, so exitCode is -1, the same as for a child ended
    // by a signal.
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in kilobytes.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

namespace {

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        // With no colon left, find returns npos and the size is taken instead. For "/usr/bin:/bin"
        // end is 8, then 13, and begin becomes 14, which ends the loop.
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(begin, end - begin)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        begin = end + 1;
    }
    return {};
}

// A private X server for the bench's own windows, stopped when the bench ends.
class PrivateDisplay {
public:
    PrivateDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0') {
            name = display;
            return;
        }
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            why = "no display, and no Xvfb to make one (apt-get install xvfb)";
            return;
        }
        // Starting at 90 to 189 by process id makes it less likely that two benches try the same
        // number.
        for (int number = 90 + static_cast<int>(getpid() % 100); number < 400; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
                continue;
            }
            const std::string display = ":" + std::to_string(number);
            server = fork();
            if (server == 0) {
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
                execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            // Waits up to 5 seconds for the socket, the sign that the server can be reached.
            for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (std::filesystem::exists(socket)) {
                name = display;
                setenv("DISPLAY", display.c_str(), 1);
                return;
            }
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
        }
        why = "Xvfb would not start";
    }
    ~PrivateDisplay() {
        // An adopted display leaves server at -1, so an X server started elsewhere keeps running.
        if (server <= 0) return;
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

    std::string name;
    std::string why;
    pid_t server = -1;
};

}  // namespace

const std::string& Display(std::string& why) {
    static PrivateDisplay display;
    why = display.why;
    return display.name;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path((std::filesystem::temp_directory_path() / ("tenshot-bench-" + name + "-" + std::to_string(getpid())))
               .string()) {
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Bench
