/*
 * Runs the game and the level tool as child programs on inputs that are huge, endless, blocking or
 * malformed, and checks the time, peak memory and error text of each run. Inputs() knows how to
 * make each bad input, and a Reader supplies the program, the shape of document it expects and its
 * command line. The parameterised test puts one reader through the whole list. A second test
 * plants the same inputs as the game's own data files, where the run has to succeed and replace
 * them instead of refusing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "App/ProgramRun.h"
#include "Engine/Storage/TemporaryFolder.h"

// Every reader of the game and its tools against the inputs that used to cost gigabytes or hang:
// each must give up at once, within a small share of the memory, and say why.
namespace {

using Testing::RunProgram;

// 204,800 KB, a fifth of the 1 GB input, so a program that loaded that file whole would go over
// it.
constexpr long MostKilobytes = 200 * 1024;
// Semicolons end the rows: 5 and 2, then 8, then 5. Column 0 therefore reads 5, 8, 5 and column 1
// holds a single 2.
constexpr const char* GoodLevel = R"({"encodedLevel":"52;8;5;","levelNo":2,"remainingMoves":3,"presetNumbers":[8]})";

// What a reader reads: one level object, a level list, or any JSON object (configuration, database).
enum class Shape { Level, List, Object };

// Gives a document the reader would otherwise accept, so that a refusal can only come from what an
// input adds to it.
std::string ValidText(Shape shape) {
    switch (shape) {
        case Shape::Level: return GoodLevel;
        case Shape::List: return std::string(R"({"levels":[)") + GoodLevel + "]}";
        case Shape::Object: return "{}";
    }
    // Not reached for the three shapes above; it gives the function a value on the path after the
    // switch, which has no default.
    return {};
}

struct HostileInput {
    const char* name;
    std::vector<std::string> reasons;  // pieces of the refusal, one of which it says
    // The first argument is the full path of the file to make, and the result is the path to hand
    // to the program. The two differ for a device.
    std::function<std::filesystem::path(const std::filesystem::path& folder, Shape shape)> make;
};

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a program is started on it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each input is made at `path`, except a device, which only the system can make: its own path is
// given instead.
const std::vector<HostileInput>& Inputs() {
    // Built on the first call and kept until the test program ends, so the returned reference
    // stays valid in both tests.
    static const std::vector<HostileInput> inputs = {
        {"a 1 GB sparse file", {"over"},
         [](const std::filesystem::path& path, Shape) {
             // Creates the empty file that resize_file needs. The braces matter: with parentheses
             // this line would declare a variable called path.
             std::ofstream{path};
             std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
             return path;
         }},
        {"/dev/zero", {"not a regular file"}, [](const std::filesystem::path&, Shape) { return std::filesystem::path("/dev/zero"); }},
        {"a pipe nobody writes to", {"not a regular file"},
         [](const std::filesystem::path& path, Shape) {
             // Opening a pipe for reading normally waits for a writer, and none ever comes, so a
             // reader has to look at the file type first.
             mkfifo(path.c_str(), 0600);
             return path;
         }},
        // Over the bound of a level file already; within that of a level list by bytes, not by values.
        {"16 MiB of empty objects", {"values", "over the limit"},
         [](const std::filesystem::path& path, Shape) {
             // Starts at 3 bytes and grows by 3. The loop stops at 16,777,212, and the closing
             // bracket makes 16,777,213: three bytes under 16 MiB, with 5,592,404 objects inside.
             std::string text = "[{}";
             text.reserve(16 * 1024 * 1024);
             while (text.size() + 4 < 16 * 1024 * 1024) text += ",{}";
             return WriteFile(path, text + "]");
         }},
        {"text after a NUL byte", {"NUL"},
         [](const std::filesystem::path& path, Shape shape) {
             // The NUL is built as a string of length one because a literal would be cut off at
             // it. A reader that stopped at the NUL would see a valid document and miss the rest.
             return WriteFile(path, ValidText(shape) + std::string(1, '\0') + "{{{{");
         }},
    };
    return inputs;
}

// One matching piece is enough, since readers may word the same refusal differently. An empty list
// of reasons never matches.
bool Says(const std::string& errors, const std::vector<std::string>& reasons) {
    for (const std::string& reason : reasons) {
        if (errors.find(reason) != std::string::npos) return true;
    }
    return false;
}

struct Reader {
    const char* name;
    const char* program;
    Shape shape;
    // Builds the command line from the input's path; the folder is for readers that also need
    // somewhere to write.
    std::function<std::vector<std::string>(const std::string& path, const std::filesystem::path& folder)> arguments;
};

// Found by gtest through the argument's namespace; it makes a failure show the reader's name
// instead of the raw bytes of the struct.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

class HostileInputTest : public ::testing::TestWithParam<Reader> {
protected:
    Testing::TemporaryFolder folder;
};

TEST_P(HostileInputTest, IsRefusedAtOnceWithinTheMemoryBoundSayingWhy) {
    const Reader& reader = GetParam();
    for (const HostileInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        // Usually input.json in the test's folder, but the device's own path for /dev/zero.
        const auto path = input.make(folder.Path() / "input.json", reader.shape);
        const auto run = RunProgram(reader.program, reader.arguments(path.string(), folder.Path()), {},
                                    std::chrono::seconds(10));
        // The exit status is not checked here: the run is judged by its time, its memory and its
        // words.
        EXPECT_FALSE(run.timedOut);
        EXPECT_LT(run.peakKilobytes, MostKilobytes);
        EXPECT_TRUE(Says(run.errors, input.reasons)) << run.errors;
        std::error_code ignored;
        // Clears the name for the next input: mkfifo fails on an existing file, and writing to a
        // leftover pipe would block the test itself. It names the file in the folder, not `path`,
        // which may be a device.
        std::filesystem::remove(folder.Path() / "input.json", ignored);
    }
}

std::vector<std::string> Headless(std::vector<std::string> arguments, const std::filesystem::path& folder) {
    // Has the game play without a window for a quarter of a second and keep its data under the
    // test's folder.
    arguments.insert(arguments.end(), {"--headless", "--run-for", "0.25", "--data-dir", (folder / "play").string()});
    return arguments;
}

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
                   // The database address is on this machine, so the test does not depend on a
                   // remote service.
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
                   return std::vector<std::string>{"--level-file", path, "--headless", "--run-for", "0.25"};
               }},
        Reader{"configuration", TENSHOT_BINARY, Shape::Object,
               [](const std::string& path, const std::filesystem::path& folder) { return Headless({"--config", path}, folder); }},
        Reader{"database", TENSHOT_BINARY, Shape::Object,
               [](const std::string& path, const std::filesystem::path& folder) { return Headless({"--database", path}, folder); }}),
    [](const ::testing::TestParamInfo<Reader>& info) {
        // gtest allows only letters, digits and underscores in these names, so "level tryout"
        // becomes "level_tryout".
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
        Testing::TemporaryFolder folder;
        const auto play = folder.Path() / "play";
        std::filesystem::create_directories(play);
        for (const char* name : names) {
            // A device cannot be made without privileges; a symlink to one is read the same way.
            const auto made = input.make(play / name, Shape::List);
            // Only the device comes back under another path; the other inputs already stand where
            // the game looks for them.
            if (made != play / name) std::filesystem::create_symlink(made, play / name);
        }
        const auto run = RunProgram(TENSHOT_BINARY, {"--headless", "--run-for", "0.25", "--data-dir", play.string()}, {},
                                    std::chrono::seconds(10));
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_LT(run.peakKilobytes, MostKilobytes);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            bool keptAside = false;
            for (const auto& entry : std::filesystem::directory_iterator(play)) {
                // rfind with position 0 tests for a prefix, so whatever follows
                // "level_system.broken-" in the name is accepted.
                keptAside = keptAside || entry.path().filename().string().rfind(std::string(name) + ".broken-", 0) == 0;
            }
            EXPECT_TRUE(keptAside) << run.errors;
            // symlink_status does not follow links, so a link left in place fails here and only a
            // real new file passes.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(play / name))) << run.errors;
            EXPECT_TRUE(Says(run.errors, input.reasons)) << run.errors;
        }
    }
}

}  // namespace
