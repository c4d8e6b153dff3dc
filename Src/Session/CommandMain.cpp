#include "Session/CommandMain.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>

namespace Session {

int CommandMain::Run(const char* program, int argc, char** argv, int (*run)(int, char**)) {
    // A file that reaches the size limit fails its write like a full disk, which is reported, instead
    // of ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const int status = run(argc, argv);
        std::cout.flush();
        if (!std::cout) {
            std::cerr << program << ": cannot write standard output: " << std::strerror(errno != 0 ? errno : EIO)
                      << "\n";
            return 1;
        }
        return status;
    } catch (const std::exception& failure) {
        std::cerr << program << ": " << failure.what() << "\n";
    } catch (...) {
        std::cerr << program << ": stopped by an unknown failure\n";
    }
    return 1;
}

}  // namespace Session
