/*
 * Runs the built programs as a user would and checks exit status, error text and the files left
 * behind. In the table-driven cases status 1 stands for something the system would not allow and
 * status 2 for a mistake in the command line or its input, each with exactly one line of
 * explanation. Check() runs such a table; tests that also look at files or need limits call
 * RunProgram themselves. The second half feeds oversized, blocking and malformed inputs to each
 * reader, then to the game as its own data files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "App/ProgramRun.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Testing::RunProgram;

// Valid on purpose: cases about folders, disks or pictures use it so that the level itself cannot
// be the reason for a refusal.
constexpr const char* GoodLevel = R"({"encodedLevel":"52;8;5;","levelNo":2,"remainingMoves":3,"presetNumbers":[8]})";

// Puts extra members after the board. They must not be empty, or the comma before them would leave
// invalid JSON.
std::string Level(const std::string& members) { return R"({"encodedLevel":"52;8;5;",)" + members + "}"; }

// Counts line ends, so a message without a final newline counts as no line and fails the checks
// for one.
long LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// One run of the game: its arguments, the exit status it must end with and what it must say.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* saying;  // a piece of the one line on stderr
};

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(aFile) << "not a folder";
        std::filesystem::create_directories(aFolder);
    }

    // Each case is a process of its own, but the cases of one test share its folder, so what one
    // leaves there the next one sees.
    void Check(const std::vector<CommandCase>& cases) {
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(c.name);
            const auto run = RunProgram(TENSHOT_BINARY, c.arguments);
            EXPECT_FALSE(run.timedOut);
            EXPECT_EQ(run.status, c.status) << run.errors;
            // Exactly one line, so a second message or a trace after the explanation fails as
            // surely as silence.
            EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
            EXPECT_NE(run.errors.find(c.saying), std::string::npos) << run.errors;
        }
    }

    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order they are declared.
    Testing::TemporaryFolder folder;
    // Only a name until SetUp writes the file. Tests also add to it, as in aFile + "-missing", to
    // get names that do not exist.
    const std::string aFile = (folder.Path() / "a-file").string();
    const std::string aFolder = (folder.Path() / "a-folder").string();
};

TEST_F(MainTest, AnUnusableDataFolderEndsWithOneLineAndStatusOne) {
    // A folder that cannot be used ends with 1. An empty name ends with 2, because it is wrong
    // before any folder is tried.
    Check({
        {"a file", {"replay", "--data-dir", aFile, "--level", GoodLevel, "--shots", "1"}, 1, "Not a directory"},
        {"under /dev/null", {"replay", "--data-dir", "/dev/null/x", "--level", GoodLevel, "--shots", "1"}, 1, "/dev/null/x"},
        {"the game on a file", {"--headless", "--run-for", "5", "--data-dir", aFile}, 1, "data folder"},
        {"an empty name", {"replay", "--data-dir", "", "--level", GoodLevel, "--shots", "1"}, 2, "--data-dir"},
        {"an empty name for the game", {"--headless", "--run-for", "5", "--data-dir", ""}, 2, "--data-dir"},
    });
}

TEST_F(MainTest, AFullDiskDuringAReplayEndsWithOneLineAndStatusOne) {
    // No file may grow past 16 bytes: the replay cannot store its level.
    std::filesystem::create_directories(folder.Path() / "play");
    const auto run = RunProgram(TENSHOT_BINARY,
                                {"replay", "--data-dir", (folder.Path() / "play").string(), "--level", GoodLevel, "--shots", "1"},
                                {}, std::chrono::seconds(20), 16);
    EXPECT_FALSE(run.timedOut);
    // The level text alone is longer than the 16 bytes allowed, so storing it has to fail and the
    // replay must not go on as if it had worked.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
    // The message has to name the file that could not be stored.
    EXPECT_NE(run.errors.find("preset_levels"), std::string::npos) << run.errors;
}

// Every file of a folder with its contents, to see that nothing was made, changed or removed.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& path) {
    // Keyed by file name and sorted, so two snapshots compare equal whatever order the system
    // lists the folder in. Subfolders are not entered.
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return contents;
}

TEST_F(MainTest, ReplaysAndScreenshotsLeaveAPlayersFolderAsItWas) {
    const auto player = folder.Path() / "player";
    std::filesystem::create_directories(player);
    std::string levels = R"({"levels":[)";
    for (int k = 0; k < 200; ++k) {
        // A comma goes before each level but the first, which keeps the list of 200 valid JSON.
        levels += std::string(k == 0 ? "" : ",") + R"({"encodedLevel":"12;","levelNo":)" + std::to_string(k) +
                  R"(,"remainingMoves":4,"presetNumbers":[5]})";
    }
    levels += "]}\n";
    std::ofstream(player / "preset_levels") << levels;
    std::ofstream(player / "level_system") << R"({"lastLevelNo":7,"repeatedTime":0})" << "\n";
    std::ofstream(player / "preferences.json") << R"({"IsAudioOn":0})" << "\n";
    // Taken after the last file is written and closed, so the comparison sees only what the
    // commands do.
    const auto before = FolderContents(player);
    // Kept outside the player's folder, where a new picture would count as a change.
    const std::string picture = (folder.Path() / "board.png").string();

    // The option stands after the command in one case and before it in the other, so both orders
    // are covered.
    const std::vector<std::vector<std::string>> commands = {
        {"replay", "--data-dir", player.string(), "--level", GoodLevel, "--shots", "1"},
        {"--data-dir", player.string(), "screenshot", "--out", picture, "--level", GoodLevel, "--shots", "1"},
    };
    for (const auto& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        const auto run = RunProgram(TENSHOT_BINARY, arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        // Checked after each command, so the trace tells which of the two touched the folder.
        EXPECT_EQ(FolderContents(player), before);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

// A picture is written whole or not at all, and a failure says so in one line naming the file.
TEST_F(MainTest, AScreenshotThatCannotBeWrittenEndsWithOneLineNamingTheFile) {
    const std::string picture = (folder.Path() / "shot.png").string();
    // Something to lose: a program that wrote straight into the file would destroy this text
    // before it failed.
    std::ofstream(picture) << "the old picture";
    // Not ignored by the test: the game itself must turn the signal into a write error.
    const auto run = RunProgram(TENSHOT_BINARY, {"screenshot", "--out", picture}, {}, std::chrono::seconds(20), 1000,
                                true);
    // Going over the file size limit raises a signal that by default kills the process. An
    // ordinary status 1 shows that the game survived it and reported the failure.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
    EXPECT_NE(run.errors.find(picture), std::string::npos) << run.errors;
    // EFBIG is the error a write gives at that limit once the signal no longer kills, so the
    // message must carry the real cause.
    EXPECT_NE(run.errors.find(std::strerror(EFBIG)), std::string::npos) << run.errors;
    std::ifstream kept(picture);
    // The empty braces are a default iterator, which marks the end of the stream, so this reads
    // the whole file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the old picture");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 3u);  // the picture, a-file and a-folder: no temporary is left

    // On Linux /dev/full can be opened but refuses written data as if the disk were full.
    Check({{"a device", {"screenshot", "--out", "/dev/full"}, 1, "/dev/full"}});
    // Would fail if a finished picture had been moved over the device's name instead of being
    // written to it.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(MainTest, AScreenshotNeverWritesOverItsLevelFileOrTakesAnEmptyOneForALevel) {
    const std::string level = (folder.Path() / "level.json").string();
    const std::string empty = (folder.Path() / "empty.json").string();
    std::ofstream(level) << GoodLevel;
    // Not zero bytes long: a file with only blank space has to count as empty too.
    std::ofstream(empty) << " \n";
    // The second case adds a "." to the path, so the text differs while the file is the same;
    // comparing the two names as strings would not be enough.
    Check({
        {"the level file itself", {"screenshot", "--out", level, "--level-file", level}, 2, "level file itself"},
        {"the same file by another name",
         {"screenshot", "--out", (folder.Path() / "." / "level.json").string(), "--level-file", level}, 2, "level file itself"},
        {"an empty level file", {"screenshot", "--out", aFile + ".png", "--level-file", empty}, 2, "empty"},
        {"an empty level file for a replay", {"replay", "--level-file", empty, "--shots", "1"}, 2, "empty"},
    });
    std::ifstream kept(level);
    // The refusal has to come before the output is opened, or the level would already be cut to
    // nothing.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GoodLevel);
    // A refused level must not leave a picture behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(aFile + ".png"));
}

TEST_F(MainTest, CommandLineMistakesEndWithStatusTwoAndSayWhatIsWrong) {
    // The number cases sit at different bounds: 1e400 is beyond a double, 99999999999999 fits a
    // double but not a 32-bit integer, and 2147483648 is one more than the largest such integer.
    Check({
        {"unknown option", {"--no-such-option"}, 2, "--no-such-option"},
        {"replay without shots", {"replay", "--level", GoodLevel}, 2, "--shots"},
        {"level file is a folder", {"replay", "--level-file", aFolder, "--shots", "1"}, 2, "folder"},
        {"screenshot level file is a folder", {"screenshot", "--out", aFile + ".png", "--level-file", aFolder}, 2, "folder"},
        {"level file missing", {"replay", "--level-file", aFile + "-missing", "--shots", "1"}, 2, "No such file"},
        {"moves too large for a double", {"replay", "--level", Level(R"("remainingMoves":1e400)"), "--shots", "1"}, 2, "too large"},
        {"moves too large for the game", {"replay", "--level", Level(R"("remainingMoves":99999999999999)"), "--shots", "1"}, 2, "remainingMoves"},
        {"level number too large", {"replay", "--level", Level(R"("levelNo":2147483648)"), "--shots", "1"}, 2, "levelNo"},
        {"database is a folder", {"--headless", "--run-for", "5", "--data-dir", aFolder, "--database", aFolder}, 2, "folder"},
    });
}

TEST_F(MainTest, PresetNumbersThatAreNoDigitFromOneToNineAreRefused) {
    std::vector<CommandCase> cases;
    // The last list starts with a valid 5, so checking only the first number would let it pass. 10
    // and 0 are the nearest values outside the range.
    for (const char* presets : {"[80]", "[200]", "[11]", "[10]", "[0]", "[-1]", "[5,-2147483648]"}) {
        // The list itself serves as the name in the trace, for both the replay and the screenshot
        // case.
        cases.push_back({presets, {"replay", "--level", Level(std::string(R"("remainingMoves":3,"presetNumbers":)") + presets), "--shots", "1"}, 2, "presetNumbers"});
        cases.push_back({presets, {"screenshot", "--out", aFile + ".png", "--level", Level(std::string(R"("presetNumbers":)") + presets)}, 2, "presetNumbers"});
    }
    // Seven lists for two commands make 14 runs.
    Check(cases);
}

// Pipes nobody writes to or reads from, where the game's data files belong: opening one would wait
// for ever, so the game must pass them by and play on.
TEST_F(MainTest, PipesInPlaceOfDataFilesDoNotHoldTheGameUp) {
    const auto play = folder.Path() / "play";
    std::filesystem::create_directories(play);
    for (const char* name : {"preset_levels", "level_system", "preferences.json", "config.json", "tenshot.log",
                             "analytics.jsonl", "sessions.jsonl"}) {
        // An assertion, because without the pipe in place the run below would pass and prove
        // nothing.
        ASSERT_EQ(mkfifo((play / name).c_str(), 0600), 0) << name;
    }
    const auto run = RunProgram(TENSHOT_BINARY, {"--headless", "--run-for", "0.5", "--data-dir", play.string()}, {},
                                std::chrono::seconds(15));
    // A game stuck in opening a pipe does not fail by itself; it shows only as a run cut off after
    // 15 seconds.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.errors;
}

// Symlinks planted where the game appends its lines, pointing at a file outside the folder: the game
// plays on, and the file outside is left as it was.
TEST_F(MainTest, AppendsNeverFollowASymlinkPlantedInTheDataFolder) {
    // The game gets this subfolder, so the file beside it is outside its data folder and reachable
    // only through the links.
    const auto play = folder.Path() / "play";
    std::filesystem::create_directories(play);
    const auto victim = folder.Path() / "victim";
    std::ofstream(victim) << "keep me";
    for (const char* name : {"tenshot.log", "analytics.jsonl", "sessions.jsonl"}) {
        // The target is a full path, so the link leads to the same file whatever folder it stands
        // in.
        std::filesystem::create_symlink(victim, play / name);
    }
    const auto run = RunProgram(TENSHOT_BINARY, {"--headless", "--run-for", "0.3", "--data-dir", play.string()}, {},
                                std::chrono::seconds(15));
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::ifstream kept(victim);
    // Any appended line would show, since the whole text is compared and not just its start.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    // Passing the links by is not enough; the player must also be told why the lines were not
    // written.
    EXPECT_NE(run.errors.find("symbolic link"), std::string::npos) << run.errors;
}

// Where nothing can be written, even for the superuser: sysfs takes no new files from anyone.
std::string ReadOnlyFolder(const Testing::TemporaryFolder& folder) {
    // The superuser is not held back by permission bits, so taking the write permission away would
    // prove nothing there.
    if (geteuid() == 0) return "/sys";
    const auto path = folder.Path() / "read-only";
    std::filesystem::create_directories(path);
    // Without the write bit the folder can still be listed and entered, but no file can be made in
    // it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return path.string();
}

TEST_F(MainTest, AFolderWhereProgressCannotBeSavedEndsHeadlessRunsWithOneLine) {
    const std::string readOnly = ReadOnlyFolder(folder);
    // (A replay only reads the folder it is given and plays in a scratch one, so it is not refused.)
    Check({
        {"the game headless", {"--headless", "--run-for", "5", "--data-dir", readOnly}, 1, "progress could not be saved"},
    });
    // So that the temporary folder can be removed again.
    std::error_code ignored;
    // The superuser's run never made this folder, so the call may fail; the error code keeps that
    // from throwing and failing the test.
    std::filesystem::permissions(folder.Path() / "read-only", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

// A second game on the same folder would lose the first one's updates.
TEST_F(MainTest, ASecondGameOnTheSameFolderSaysTheGameIsRunningAndEnds) {
    const auto play = folder.Path() / "play";
    std::filesystem::create_directories(play);
    // Held by the test itself until the end of this test, in place of a first game. It needs a
    // name: an unnamed temporary would be gone before the game starts.
    const Engine::Storage::FolderLock running(play);
    Check({{"the game", {"--headless", "--run-for", "5", "--data-dir", play.string()}, 1,
            "already running with the data folder"}});
    // The second game has to give way before it stores anything.
    EXPECT_FALSE(std::filesystem::exists(play / "level_system"));
}

TEST_F(MainTest, HelpIsNoFailure) {
    const auto run = RunProgram(TENSHOT_BINARY, {"--help"});
    EXPECT_EQ(run.status, 0);
}

// Without a display SDL would open its offscreen or dummy driver and run a game nobody can see.
TEST_F(MainTest, TheWindowIsRefusedWhenOnlyAnInvisibleVideoDriverIsThere) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        // The empty display variables hide a real display the machine may have, so the outcome
        // depends on the driver named here alone.
        const auto run = RunProgram(TENSHOT_BINARY, {"--data-dir", aFolder},
                                    {std::string("SDL_VIDEODRIVER=") + driver, "DISPLAY=", "WAYLAND_DISPLAY="},
                                    std::chrono::seconds(10));
        // The command has no time limit of its own, so a game that did start would keep running
        // until it is cut off here.
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find("no window could be opened (is there a display?); try --headless"), std::string::npos)
            << run.errors;
    }
}

}  // namespace

// Every reader of the game and its tools against the inputs that used to cost gigabytes or hang:
// each must give up at once, within a small share of the memory, and say why.
namespace {

// In kilobytes, like the peak it is compared with: 204,800 KB, or 200 MiB.
constexpr long MostKilobytes = 200 * 1024;

// What a reader reads: one level object, a level list, or any JSON object (configuration, database).
enum class Shape { Level, List, Object };

// The healthy part of an input, in the shape its reader expects; the fault is added by the caller.
std::string ValidText(Shape shape) {
    switch (shape) {
        case Shape::Level: return GoodLevel;
        case Shape::List: return std::string(R"({"levels":[)") + GoodLevel + "]}";
        case Shape::Object: return "{}";
    }
    // Only there for the path after the switch; the three shapes have all returned by then.
    return {};
}

struct HostileInput {
    const char* name;
    std::vector<std::string> reasons;  // pieces of the refusal, one of which it says
    // Called with the full path of the file to make. What it returns is what the program is given,
    // which for a device is another path.
    std::function<std::filesystem::path(const std::filesystem::path& folder, Shape shape)> make;
};

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the next program reads the
    // file complete.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each input is made at `path`, except a device, which only the system can make: its own path is
// given instead.
const std::vector<HostileInput>& Inputs() {
    // One list for the whole program; the inputs themselves are made anew each time `make` is
    // called.
    static const std::vector<HostileInput> inputs = {
        {"a 1 GB sparse file", {"over"},
         [](const std::filesystem::path& path, Shape) {
             // The file must exist before it can be resized. 1 << 30 is 1,073,741,824 bytes, which
             // take up hardly any disk where the file system supports sparse files.
             std::ofstream{path};
             std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
             return path;
         }},
        {"/dev/zero", {"not a regular file"}, [](const std::filesystem::path&, Shape) { return std::filesystem::path("/dev/zero"); }},
        {"a pipe nobody writes to", {"not a regular file"},
         [](const std::filesystem::path& path, Shape) {
             // Readable and writable by its owner, so a refusal is about the kind of file and not
             // about permission.
             mkfifo(path.c_str(), 0600);
             return path;
         }},
        // Over the bound of a level file already; within that of a level list by bytes, not by values.
        {"16 MiB of empty objects", {"values", "over the limit"},
         [](const std::filesystem::path& path, Shape) {
             // Made once, by doubling: five million appends would cost this test seconds.
             static const std::string text = [] {
                 // Each item carries its own comma, so joining the text to itself keeps the list
                 // well formed. From 3 bytes it doubles 22 times to 12,582,912, which is 4,194,304
                 // objects; another doubling would pass 16 MiB.
                 std::string items = "{},";
                 while (items.size() * 2 < 16 * 1024 * 1024) items += items;
                 // Drops the last comma, which JSON does not allow before the closing bracket.
                 return "[" + items.substr(0, items.size() - 1) + "]";
             }();
             return WriteFile(path, text);
         }},
        {"text after a NUL byte", {"NUL"},
         [](const std::filesystem::path& path, Shape shape) {
             // Concatenating a string of length one keeps the NUL, where a plain literal would end
             // at it. What stands before it is valid, so the fault lies only in what follows.
             return WriteFile(path, ValidText(shape) + std::string(1, '\0') + "{{{{");
         }},
    };
    return inputs;
}

// True as soon as one piece is found. For the empty objects that means either a count of values or
// a general limit may be named.
bool Says(const std::string& errors, const std::vector<std::string>& reasons) {
    for (const std::string& reason : reasons) {
        if (errors.find(reason) != std::string::npos) return true;
    }
    return false;
}

// One way to make a program read a file. A new one needs only an entry in the list further down
// and then meets the same inputs.
struct Reader {
    const char* name;
    const char* program;
    Shape shape;
    std::function<std::vector<std::string>(const std::string& path, const std::filesystem::path& folder)> arguments;
};

// gtest calls this when it prints the parameter, so a failing reader is shown by name.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

class HostileInputTest : public ::testing::TestWithParam<Reader> {
protected:
    // gtest makes a new fixture for each reader, so readers do not see each other's files.
    Testing::TemporaryFolder folder;
};

TEST_P(HostileInputTest, IsRefusedAtOnceWithinTheMemoryBoundSayingWhy) {
    const Reader& reader = GetParam();
    // The inputs share one test, and the checks below are expectations, so a failure on one does
    // not keep the others from running.
    for (const HostileInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        const auto path = input.make(folder.Path() / "input.json", reader.shape);
        const auto run = RunProgram(reader.program, reader.arguments(path.string(), folder.Path()), {},
                                    std::chrono::seconds(10));
        // The limit of ten seconds catches a reader that waits on the pipe or never reaches the
        // end of /dev/zero.
        EXPECT_FALSE(run.timedOut);
        EXPECT_LT(run.peakKilobytes, MostKilobytes);
        EXPECT_TRUE(Says(run.errors, input.reasons)) << run.errors;
        std::error_code ignored;
        // Without this the pipe would stay, and writing the next input to it would wait for a
        // reader for ever. The fixed name keeps the device itself from being removed; a file that
        // is not there is no error.
        std::filesystem::remove(folder.Path() / "input.json", ignored);
    }
}

std::vector<std::string> Headless(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    // Added after the reader's own option. The data folder stays the same for the inputs of one
    // test, so later runs start with what earlier ones stored.
    arguments.insert(arguments.end(), {"--headless", "--run-for", "0.15", "--data-dir", (folder / "play").string()});
    return arguments;
}

// Ten readers, each its own test. The tool is given a whole list, while replay and screenshot are
// given a single level.
INSTANTIATE_TEST_SUITE_P(
    Readers, HostileInputTest,
    ::testing::Values(
        Reader{"validate", TENSHOT_LEVELS_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path&) { return std::vector<std::string>{"validate", path}; }},
        Reader{"show", TENSHOT_LEVELS_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path&) { return std::vector<std::string>{"show", path}; }},
        Reader{"solve", TENSHOT_LEVELS_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path&) { return std::vector<std::string>{"solve", path}; }},
        Reader{"publish", TENSHOT_LEVELS_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path&) {
                   // Points at this machine, so nothing is sent elsewhere even if the file were
                   // let through.
                   return std::vector<std::string>{"publish", path, "--database", "https://127.0.0.1:9/"};
               }},
        Reader{"report", TENSHOT_LEVELS_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path& folder) {
                   return std::vector<std::string>{"report", path, "--out", (folder / "report").string()};
               }},
        Reader{"replay", TENSHOT_BINARY, Shape::Level,
               [](const std::string& path, const std::filesystem::path&) {
                   return std::vector<std::string>{"replay", "--level-file", path, "--shots", "1"};
               }},
        Reader{"screenshot", TENSHOT_BINARY, Shape::Level,
               [](const std::string& path, const std::filesystem::path& folder) {
                   return std::vector<std::string>{"screenshot", "--level-file", path, "--out", (folder / "shot.png").string()};
               }},
        Reader{"level tryout", TENSHOT_BINARY, Shape::List,
               [](const std::string& path, const std::filesystem::path&) {
                   return std::vector<std::string>{"--level-file", path, "--headless", "--run-for", "0.15"};
               }},
        Reader{"configuration", TENSHOT_BINARY, Shape::Object,
               [](const std::string& path, const std::filesystem::path& folder) { return Headless({"--config", path}, folder); }},
        Reader{"database", TENSHOT_BINARY, Shape::Object,
               [](const std::string& path, const std::filesystem::path& folder) { return Headless({"--database", path}, folder); }}),
    [](const ::testing::TestParamInfo<Reader>& info) {
        // Spaces are not allowed in the names of gtest parameters: "level tryout" is listed as
        // "level_tryout".
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

// The game's own files in its data folder, all broken the same way at once: the game plays on, keeps
// each aside as broken and starts it afresh.
TEST(HostileDataFilesTest, AreKeptAsideAndTheGamePlaysOnWithinTheMemoryBound) {
    const char* names[] = {"preset_levels", "level_system", "preferences.json"};
    for (const HostileInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        // A new folder for each input, so files set aside in one round cannot pass for those of
        // the next.
        Testing::TemporaryFolder folder;
        const auto play = folder.Path() / "play";
        std::filesystem::create_directories(play);
        for (const char* name : names) {
            // A device cannot be made without privileges; a symlink to one is read the same way.
            const auto made = input.make(play / name, Shape::List);
            // True only for the device, whose path lies outside the folder; the link puts it under
            // the name the game opens.
            if (made != play / name) std::filesystem::create_symlink(made, play / name);
        }
        const auto run = RunProgram(TENSHOT_BINARY, {"--headless", "--run-for", "0.15", "--data-dir", play.string()}, {},
                                    std::chrono::seconds(10));
        EXPECT_FALSE(run.timedOut);
        // Unlike the readers above, which are given a file by the user, the game must end well
        // here although all three of its files are unusable.
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_LT(run.peakKilobytes, MostKilobytes);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            bool keptAside = false;
            for (const auto& entry : std::filesystem::directory_iterator(play)) {
                // Position 0 makes rfind a test for a prefix. Once a match is found the flag stays
                // true for the rest of the listing.
                keptAside = keptAside || entry.path().filename().string().rfind(std::string(name) + ".broken-", 0) == 0;
            }
            EXPECT_TRUE(keptAside) << run.errors;
            // The link itself is examined and not its target, so the game must have put a real
            // file in its place.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(play / name))) << run.errors;
            // Looks through the messages of the whole run, so it shows that the reason was given
            // but not for which of the three files.
            EXPECT_TRUE(Says(run.errors, input.reasons)) << run.errors;
        }
    }
}

}  // namespace
