#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "App/PlayCommand.h"
#include "App/ReplayCommand.h"
#include "App/ScreenshotCommand.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tenshot: shoot numbers up the columns; equal numbers and pairs that make 10 clear."};
    app.set_version_flag("--version", std::string("tenshot ") + TENSHOT_VERSION);
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    App::PlayOptions play;
    app.add_option("--data-dir", play.dataDirectory, "Folder for progress, levels and preferences (default: per user)");
    app.add_option("--config", play.configPath, "Configuration file (default: config.json in the data folder)");
    app.add_option("--database", play.database, "Level database: a JSON file, or the address of a hosted database");
    auto* headless = app.add_flag("--headless", play.headless, "Run without a window, frames in real time");
    app.add_option("--run-for", play.runForSeconds, "With --headless: seconds to run, then exit")
        ->needs(headless)
        ->check(CLI::NonNegativeNumber);

    auto* replay = app.add_subcommand("replay", "Play one level headless with scripted shots and print each turn as JSON");
    App::ReplayOptions replayOptions;
    std::string levelFile;
    auto* levelOption = replay->add_option("--level", replayOptions.levelJson, "One level object, as JSON");
    replay->add_option("--level-file", levelFile, "A file holding one level object")->excludes(levelOption);
    replay->add_option("--shots", replayOptions.shots, "Columns to shoot, comma-separated, 0 to 8")->required();
    replay->add_option("--data-dir", replayOptions.dataDirectory, "Folder to play in (default: a fresh temporary one)");
    replay->add_option("--seed", replayOptions.seed, "Seed of the game's random numbers");

    auto* screenshot = app.add_subcommand("screenshot", "Draw the game scene off-screen and write it as a PNG");
    App::ScreenshotOptions shotOptions;
    std::string screenshotLevel;
    std::string screenshotLevelFile;
    screenshot->add_option("--out", shotOptions.outputPath, "The PNG file to write")->required();
    auto* shotLevelOption = screenshot->add_option("--level", screenshotLevel, "One level object, as JSON (default: the first built-in level)");
    screenshot->add_option("--level-file", screenshotLevelFile, "A file holding one level object")->excludes(shotLevelOption);
    screenshot->add_option("--shots", shotOptions.shots, "Columns to shoot first, comma-separated, 0 to 8");
    screenshot->add_option("--width", shotOptions.width, "Picture width in pixels")->check(CLI::Range(90, 4096));
    screenshot->add_option("--height", shotOptions.height, "Picture height in pixels")->check(CLI::Range(140, 4096));

    CLI11_PARSE(app, argc, argv);

    if (screenshot->parsed()) {
        if (!screenshotLevelFile.empty() && !ReadWholeFile(screenshotLevelFile, screenshotLevel)) {
            std::cerr << "tenshot screenshot: cannot read the level file " << screenshotLevelFile << "\n";
            return 2;
        }
        if (!screenshotLevel.empty()) shotOptions.levelJson = screenshotLevel;
        return App::ScreenshotCommand::Run(shotOptions, std::cerr);
    }

    if (replay->parsed()) {
        if (!levelFile.empty() && !ReadWholeFile(levelFile, replayOptions.levelJson)) {
            std::cerr << "tenshot replay: cannot read the level file " << levelFile << "\n";
            return 2;
        }
        if (replayOptions.levelJson.empty()) {
            std::cerr << "tenshot replay: give the level with --level or --level-file\n";
            return 2;
        }
        return App::ReplayCommand::Run(replayOptions, std::cout, std::cerr);
    }
    return App::PlayCommand::Run(play);
}
