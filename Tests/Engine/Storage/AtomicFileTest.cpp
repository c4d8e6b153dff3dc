/*
 * Checks, in real temporary folders, that a file is either replaced whole or left as it was, and
 * that reads and appends refuse what is not a plain file. Tests write through AtomicFile, read the
 * result back and list the folder, which shows whether a temporary was left behind. Failures are
 * provoked with a lowered file-size limit, missing folders, pipes and symlinks. Reads and writes
 * report them as a StorageError, whose message is compared with the path or the reason.
 */
#include "Engine/Storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Engine::Storage::AtomicFile;
using Engine::Storage::StorageError;

// Sorted because a directory iterator gives entries in no particular order, while the tests
// compare whole lists. Folders and links are listed as well as files.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A path that storage cannot use, and the system's reason it should give.
struct AtomicFileFailureCase {
    const char* name;
    std::filesystem::path path;
    int reason;
};

// `use` must throw a StorageError whose message names the path and the system's reason.
template <typename Use>
void ExpectAtomicFileErrorNaming(const AtomicFileFailureCase& testCase, Use use) {
    SCOPED_TRACE(testCase.name);
    try {
        use(testCase.path);
        // Reached only when `use` returned without throwing. An exception of another type is not
        // caught here and fails the test on its own.
        ADD_FAILURE() << "no StorageError";
    } catch (const StorageError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(testCase.path.string()), std::string::npos) << message;
        // The expected words come from strerror in this same process, so the check does not depend
        // on how one system phrases the error.
        EXPECT_NE(message.find(std::strerror(testCase.reason)), std::string::npos) << message;
    }
}

// Lowers the file-size limit so writes past it fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // The signal has to be ignored before the limit drops, as its default action ends the
        // process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        // Only the soft limit is lowered. The hard limit stays, since a process without privileges
        // could not raise it again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undone in this order so that the low limit is never in force while the signal has its old
    // handler back.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // Limit and handler belong to the whole process, so a copy would restore them a second time at
    // the end of its own life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

class AtomicFileTest : public ::testing::Test {
protected:
    Testing::TemporaryFolder folder;
    // Built from folder, so it has to stay declared after it.
    std::filesystem::path target = folder.Path() / "save.json";
};

TEST_F(AtomicFileTest, ReadReturnsExactlyWhatWasWritten) {
    // The length of 6 keeps the zero byte and what follows it; without it the string would end
    // after "a". The last case is 200003 bytes long, and its different ending shows up a lost or
    // repeated tail.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"line", "{\"Audio\": 1}\n"},
        {"zero bytes and crlf", std::string("a\0b\r\nc", 6)},
        {"larger than one buffer", std::string(200000, 'x') + "end"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        AtomicFile::Write(target, testCase.text);
        EXPECT_EQ(AtomicFile::Read(target), testCase.text);
    }
}

// The new text is shorter on purpose: writing 3 bytes over 5000 in place, without truncating,
// would leave 4997 old ones behind.
TEST_F(AtomicFileTest, WriteReplacesTheWholeOldFile) {
    AtomicFile::Write(target, std::string(5000, 'o'));
    AtomicFile::Write(target, "new");
    EXPECT_EQ(AtomicFile::Read(target), "new");
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, WriteFailingMidwayKeepsOldFileAndLeavesNoTemporary) {
    const std::string oldText = "{\"Solved\": 12}\n";
    AtomicFile::Write(target, oldText);
    // Stays empty if the write does not throw, and then the searches below fail, so no separate
    // failure is needed in the try block.
    std::string message;
    {
        // 4096 of the 65536 bytes fit, so the failure comes after part of the data could be
        // written. The block ends the limit before the checks, as it would apply to any other file
        // this process writes.
        FileSizeLimit limit(4096);
        try {
            AtomicFile::Write(target, std::string(64 * 1024, 'n'));
        } catch (const StorageError& error) {
            message = error.what();
        }
    }
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(AtomicFile::Read(target), oldText);
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, WriteToImpossibleTargetThrowsAndLeavesNoTemporary) {
    std::filesystem::create_directory(folder.Path() / "folder");
    const AtomicFileFailureCase cases[] = {
        {"missing folder", folder.Path() / "missing" / "save.json", ENOENT},
        {"target is a folder", folder.Path() / "folder", EISDIR},
    };
    for (const auto& testCase : cases) {
        ExpectAtomicFileErrorNaming(testCase, [](const std::filesystem::path& path) { AtomicFile::Write(path, "text"); });
        SCOPED_TRACE(testCase.name);
        // Checked after each case: a temporary could be left beside the target or, when the target
        // is a folder, inside it.
        EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"folder"});
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "folder"));
    }
}

// On Linux a folder can be opened for reading and only the read itself fails with EISDIR, so a
// successful open does not yet mean there is a file to read.
TEST_F(AtomicFileTest, ReadOfMissingOrUnreadableFileThrowsNamingIt) {
    std::filesystem::create_directory(folder.Path() / "folder");
    const AtomicFileFailureCase cases[] = {
        {"missing file", folder.Path() / "absent.json", ENOENT},
        {"a folder", folder.Path() / "folder", EISDIR},
    };
    for (const auto& testCase : cases) {
        ExpectAtomicFileErrorNaming(testCase, [](const std::filesystem::path& path) { AtomicFile::Read(path); });
    }
}

}  // namespace

namespace {

// A process id that no process has any more: a child that has ended and been waited for.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit skips the exit handlers and the flushing of buffered output that the child inherited
    // from the test program.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicFileTest, ReadOfAPipeInPlaceOfAFileThrowsAtOnce) {
    // Nobody ever writes to it: a reader that waited would wait for ever.
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    try {
        AtomicFile::Read(target);
        ADD_FAILURE() << "no StorageError";
    } catch (const StorageError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(target.string()), std::string::npos) << message;
        // A pipe is a valid thing to open, so the reason is in the code's own words here and not
        // an errno text.
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    }
}

TEST_F(AtomicFileTest, StrayTemporariesOfEndedWritersAreRemovedAndOthersKept) {
    const std::string ended = std::to_string(EndedProcess());
    // The parent is certainly another process and normally still running, which makes its id fit
    // for a writer elsewhere.
    const std::string running = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> stray = {"level_system.tmp-" + ended + "-0", "preset_levels.tmp-" + ended + "-17"};
    // The ended id occurs in kept names too, so the id alone does not condemn a file. One of them
    // has no counter, one has "x" for a counter and one has nothing in front of ".tmp-".
    const std::vector<std::string> kept = {
        "level_system",                       // the data itself
        "level_system.tmp-" + running + "-3",  // a write under way in another game
        "preferences.json.tmp-" + own + "-1",  // and one in this one
        "notes.tmp-" + ended,                  // not a name a write makes
        "notes.tmp-" + ended + "-x",
        ".tmp-" + ended + "-1",
    };
    // The text is cut short, as a writer that died midway would leave it. Each stream is a
    // temporary and closes its file at the end of the statement.
    for (const auto& name : stray) std::ofstream(folder.Path() / name) << "{\"lastLevel";
    for (const auto& name : kept) std::ofstream(folder.Path() / name) << "{}";

    // The return value is the number of files removed.
    EXPECT_EQ(AtomicFile::RemoveStrayTemporaries(folder.Path()), 2);

    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNamesIn(folder.Path()), expected);
}

// Symlinks planted in the folder, at the names temporaries used to get (pid and a counter) and at
// the target itself, all pointing at a file outside: a write replaces the target and nothing else.
TEST_F(AtomicFileTest, WritesNeverFollowAPlantedSymlink) {
    Testing::TemporaryFolder outside;
    const std::filesystem::path victim = outside.Path() / "victim";
    AtomicFile::Write(victim, "keep me");
    // A writer that took one of these names and opened it without insisting on a new file would
    // write through the link into victim.
    for (int n = 0; n < 50; ++n) {
        std::filesystem::create_symlink(victim, target.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(n));
    }
    const std::filesystem::path linkedTarget = folder.Path() / "linked.json";
    std::filesystem::create_symlink(victim, linkedTarget);

    AtomicFile::Write(target, "saved");
    AtomicFile::Write(linkedTarget, "saved too");

    EXPECT_EQ(AtomicFile::Read(victim), "keep me");
    EXPECT_EQ(AtomicFile::Read(target), "saved");
    // symlink_status looks at the entry itself. Following the link would find a regular file
    // either way and could not tell a replaced link from one written through.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(linkedTarget)));
    EXPECT_EQ(AtomicFile::Read(linkedTarget), "saved too");
    // Only the planted links and the two files: no temporary of the writes is left.
    EXPECT_EQ(FileNamesIn(folder.Path()).size(), 52u);
}

// Opening for append does not throw: it returns -1 and puts the reason into `problem`, or returns
// a descriptor that the caller has to close.
TEST_F(AtomicFileTest, AppendsRefuseAPlantedSymlinkOrAPipe) {
    Testing::TemporaryFolder outside;
    const std::filesystem::path victim = outside.Path() / "victim";
    AtomicFile::Write(victim, "keep me");
    const std::filesystem::path link = folder.Path() / "events.jsonl";
    const std::filesystem::path pipe = folder.Path() / "pipe.jsonl";
    std::filesystem::create_symlink(victim, link);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        const char* says;
    } cases[] = {{link, "symbolic link"}, {pipe, "not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        EXPECT_EQ(AtomicFile::OpenForAppend(c.path, problem), -1);
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
    // The refusal must also leave the link's destination as it was.
    EXPECT_EQ(AtomicFile::Read(victim), "keep me");
    std::string problem;
    const int appended = AtomicFile::OpenForAppend(folder.Path() / "new.jsonl", problem);
    EXPECT_GE(appended, 0) << problem;
    // The expectation above does not stop the test on failure, so -1 can still arrive here.
    if (appended >= 0) close(appended);
}

// A rename would put the new file in place of a device or a pipe, which is not the game's to replace.
TEST_F(AtomicFileTest, WriteRefusesToReplaceAPipe) {
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    try {
        AtomicFile::Write(target, "text");
        ADD_FAILURE() << "no StorageError";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_fifo(target));
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, ReadRefusesAFileOverItsBoundBeforeReadingIt) {
    // Sparse: a read of it all would cost a gigabyte.
    std::ofstream{target};
    // 1 << 30 is the 1073741824 that the message has to name.
    std::filesystem::resize_file(target, std::uintmax_t{1} << 30);
    try {
        AtomicFile::Read(target, 1024);
        ADD_FAILURE() << "no StorageError";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("1073741824 bytes, over the limit of 1024"), std::string::npos)
            << error.what();
    }
    // The limit is inclusive: exactly 1024 bytes are still read. This write also replaces the
    // sparse file.
    AtomicFile::Write(target, std::string(1024, 'x'));
    EXPECT_EQ(AtomicFile::Read(target, 1024).size(), 1024u);
}

}  // namespace
