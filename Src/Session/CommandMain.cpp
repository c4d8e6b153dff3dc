#include "Session/CommandMain.h"

#include <CLI/CLI.hpp>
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

void CommandMain::Describe(CLI::App& app, const std::string& program, const std::string& version) {
    app.set_version_flag("--version", program + " " + version);
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.failure_message([program](const CLI::App*, const CLI::Error& error) {
        return program + ": " + std::string(error.what()) + " (see --help)\n";
    });
}

std::optional<int> CommandMain::Parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, with status 0.
        return app.exit(error) == 0 ? 0 : UsageError;
    }
    return std::nullopt;
}

}  // namespace Session
