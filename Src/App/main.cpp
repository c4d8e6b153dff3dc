/*
 * Reads the `tenshot` command line and starts one of three commands: screenshot, replay or, with
 * no subcommand, play. Run binds the options straight to fields of the option structs, so a
 * finished parse has already filled them, and what remains is to check combinations and read level
 * files. Those files are turned into text here, before a command starts, so one that cannot be
 * used counts as a usage error. Session::CommandMain::Run wraps the whole, calling Run with the
 * arguments.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "App/PlayCommand.h"
#include "App/ReplayCommand.h"
#include "App/ScreenshotCommand.h"
#include "Engine/Storage/BoundedFile.h"
#include "Engine/Storage/StorageError.h"
#include "Session/CommandMain.h"

namespace {

// A mistyped command line; every other failure ends with 1.
constexpr int UsageError = Session::CommandMain::UsageError;
// Far more than any level needs; a bigger file is not a level.
constexpr std::size_t MaxLevelFileBytes = 1 << 20;

// The level file's text, or false with `problem` saying why it cannot be used. "-" (or /dev/stdin)
// reads standard input; anything else must be a regular file no larger than a level can be, so a
// pipe nobody writes to never holds the game up and a huge file is refused before it is read.
bool ReadLevelFile(const std::string& path, std::string& text, std::string& problem) {
    using Engine::Storage::BoundedFile;
    // With an error code the check does not throw. A path that does not exist is simply no folder
    // and goes on to the read below, which fails with its own reason.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "it is a folder, not a file";
        return false;
    }
    try {
        // Both ways of reading share the limit of 1 << 20, or 1,048,576 bytes. The name "standard
        // input" stands in for a path, since a descriptor has none.
        text = path == "-" || path == "/dev/stdin"
                   ? BoundedFile::ReadDescriptor(STDIN_FILENO, "standard input", MaxLevelFileBytes)
                   : BoundedFile::Read(path, MaxLevelFileBytes);
    } catch (const Engine::Storage::StorageError& failure) {
        problem = failure.what();
        return false;
    }
    // An empty file is no level; it must not quietly stand for the first built-in one.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        problem = "it is empty";
        return false;
    }
    return true;
}

// Whether two names lead to the same file, so that an output never replaces one of the inputs.
bool SameFile(const std::string& output, const std::string& input) {
    std::error_code error;
    // This compares the files and not the spelling, so "a.json" and "./a.json" match, as does a
    // link to the same file. An output that does not exist yet matches nothing, and a failed
    // comparison counts as different.
    return std::filesystem::equivalent(output, input, error) && !error;
}

// An empty --data-dir would quietly mean "the current folder" to some calls and "none" to others.
const CLI::Validator FolderName(
    [](const std::string& value) { return value.empty() ? std::string("a folder name is needed") : std::string(); },
    "FOLDER");

// The order inside is fixed: declare the options, parse, then act on the subcommand. The structs
// must stay in place until the parse is done, because the options hold references to their fields.
int Run(int argc, char** argv) {
    CLI::App app{"Tenshot: shoot numbers up the columns; equal numbers and pairs that make 10 clear."};
    Session::CommandMain::Describe(app, "tenshot", TENSHOT_VERSION);
    App::PlayOptions play;
    auto* dataDir =
        app.add_option("--data-dir", play.dataDirectory, "Folder for progress, levels and preferences (default: per user)")
            ->check(FolderName);
    // A name of its own, apart from `levelFile` and `screenshotLevelFile` below: `tenshot
    // --level-file F` opens the window on a level list, while `tenshot replay --level-file F`
    // plays a single level.
    std::string tryLevelFile;
    auto* tryLevel = app.add_option("--level-file", tryLevelFile,
                                    "Open straight on a level of this level list (or level) file, in a scratch folder "
                                    "that leaves your progress alone")
                         ->excludes(dataDir);
    // Levels count from 1, so 0 is refused. Without --level-file the number would have nothing to
    // choose from, hence the dependency.
    app.add_option("--level", play.levelPosition, "With --level-file: which level of the list, counted from 1")
        ->needs(tryLevel)
        ->check(CLI::PositiveNumber);
    app.add_option("--config", play.configPath, "Configuration file (default: config.json in the data folder)");
    app.add_option("--database", play.database, "Level database: a JSON file, or the address of a hosted database");
    auto* headless = app.add_flag("--headless", play.headless, "Run without a window, frames in real time");
    // Zero is allowed and means the same as leaving the option out: run until stopped.
    app.add_option("--run-for", play.runForSeconds, "With --headless: seconds to run, then exit")
        ->needs(headless)
        ->check(CLI::NonNegativeNumber);
    // This one works with or without a window. Here 0 is refused; leaving the option out is the
    // way to run without a limit.
    app.add_option("--exit-after-frames", play.exitAfterFrames,
                   "Exit once this many frames have been shown, window or headless (for timing the start)")
        ->check(CLI::PositiveNumber);

    auto* replay = app.add_subcommand("replay", "Play one level headless with scripted shots and print each turn as JSON");
    // Must outlive the parse, like the other option structs, although it is used only when
    // `replay` was given.
    App::ReplayOptions replayOptions;
    std::string levelFile;
    // The option and the file end up in the same string, so they exclude each other; otherwise the
    // file would silently win.
    auto* levelOption = replay->add_option("--level", replayOptions.levelJson, "One level object, as JSON");
    replay->add_option("--level-file", levelFile, "A file holding one level object (- for standard input)")->excludes(levelOption);
    // Taken as plain text; the list is not checked at this point.
    replay->add_option("--shots", replayOptions.shots, "Columns to shoot, comma-separated, 0 to 8")->required();
    replay->add_option("--data-dir", replayOptions.dataDirectory, "A data folder that is only checked, never written: a replay always plays in a fresh temporary folder")
        ->check(FolderName);
    replay->add_option("--seed", replayOptions.seed, "Seed of the game's random numbers");
    replay->add_option("--frame-ms", replayOptions.frameMs,
                       "Frame time in ms, MIN or MIN,MAX (drawn evenly with the seed); default 16.667, frames over 100 "
                       "count as 100");
    replay->add_flag("--events", replayOptions.events,
                     "Also print every event the game raises, with its fields and the game time, and each turn's "
                     "script of steps before its shot");

    auto* screenshot = app.add_subcommand("screenshot", "Draw the game scene off-screen and write it as a PNG");
    App::ScreenshotOptions shotOptions;
    // A plain string rather than the optional in the options, so that --level and a level file can
    // fill the same variable. It is handed over further down only if it holds something.
    std::string screenshotLevel;
    std::string screenshotLevelFile;
    screenshot->add_option("--out", shotOptions.outputPath, "The PNG file to write")->required();
    auto* shotLevelOption = screenshot->add_option("--level", screenshotLevel, "One level object, as JSON (default: the first built-in level)");
    screenshot->add_option("--level-file", screenshotLevelFile, "A file holding one level object (- for standard input)")->excludes(shotLevelOption);
    screenshot->add_option("--shots", shotOptions.shots, "Columns to shoot first, comma-separated, 0 to 8");
    // The lower limits, 90 by 140, have the 9:14 shape of the default 540 by 840. Each side is
    // checked alone, so other shapes are accepted.
    screenshot->add_option("--width", shotOptions.width, "Picture width in pixels")->check(CLI::Range(90, 4096));
    screenshot->add_option("--height", shotOptions.height, "Picture height in pixels")->check(CLI::Range(140, 4096));
    screenshot->add_option("--aim", shotOptions.aimColumn, "Draw the aim (beam, ghost, highlight) over this column")
        ->check(CLI::Range(0, 8));
    screenshot->add_option("--view", shotOptions.view,
                           "What to draw: game, pause (the pause panel), hint (its Hint pressed) or menu")
        ->check(CLI::IsMember({"game", "pause", "hint", "menu"}));
    screenshot->add_flag("--colour-blind", shotOptions.colourBlind, "Draw the tiles in the colour-blind palette");
    // Bound to an optional, so that 0 (the screen with no level won) differs from not asking for
    // the screen at all.
    screenshot->add_option("--levels-screen", shotOptions.levelsWon,
                           "Draw the menu's Levels screen after winning this many built-in levels")
        ->check(CLI::Range(0, 1000));

    // A status means the command ends here with it. Everything below may rely on a complete parse.
    if (const std::optional<int> status = Session::CommandMain::Parse(app, argc, argv)) return *status;

    std::string problem;
    if (screenshot->parsed()) {
        // Checked before anything is read or drawn, while the level file is still whole.
        if (!screenshotLevelFile.empty() && SameFile(shotOptions.outputPath, screenshotLevelFile)) {
            std::cerr << "tenshot screenshot: --out " << shotOptions.outputPath
                      << " is the level file itself; the picture would replace it\n";
            return UsageError;
        }
        // The file is read only when one was named. The option and the file exclude each other, so
        // no level from the command line is overwritten.
        if (!screenshotLevelFile.empty() && !ReadLevelFile(screenshotLevelFile, screenshotLevel, problem)) {
            std::cerr << "tenshot screenshot: cannot use the level file " << screenshotLevelFile << ": " << problem
                      << "\n";
            return UsageError;
        }
        // Left unset, the optional makes the command choose the first built-in level.
        if (!screenshotLevel.empty()) shotOptions.levelJson = screenshotLevel;
        return App::ScreenshotCommand::Run(shotOptions, std::cerr);
    }

    if (replay->parsed()) {
        if (!levelFile.empty() && !ReadLevelFile(levelFile, replayOptions.levelJson, problem)) {
            std::cerr << "tenshot replay: cannot use the level file " << levelFile << ": " << problem << "\n";
            return UsageError;
        }
        // Neither option is required alone, so the parser cannot catch that both are absent. An
        // empty --level text ends here as well.
        if (levelFile.empty() && replayOptions.levelJson.empty()) {
            std::cerr << "tenshot replay: give the level with --level or --level-file\n";
            return UsageError;
        }
        // JSON lines go to standard output and failures to standard error, so the output can be
        // piped into another program.
        return App::ReplayCommand::Run(replayOptions, std::cout, std::cerr);
    }
    // No subcommand was given, so the game itself is played.
    if (!tryLevelFile.empty()) {
        std::string text;
        if (!ReadLevelFile(tryLevelFile, text, problem)) {
            std::cerr << "tenshot: cannot use the level file " << tryLevelFile << ": " << problem << "\n";
            return UsageError;
        }
        // Set only when a file was named; PlayOptions takes a missing value as a normal start.
        play.levelFileText = std::move(text);
    }
    return App::PlayCommand::Run(play);
}

}  // namespace

// Every way out is one line on stderr: 2 for a command line that is wrong, 1 for anything else.
int main(int argc, char** argv) { return Session::CommandMain::Run("tenshot", argc, argv, Run); }
