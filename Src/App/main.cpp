#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Tenshot: shoot numbers up the columns and clear the board."};
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder for progress, levels and preferences (default: per user)");
    CLI11_PARSE(app, argc, argv);

    std::cout << "Tenshot: the game scene is not there yet, so there is nothing to play.\n";
    return 0;
}
