// libcurl is opened by the game itself the first time it talks to a server; a player with neither a
// hosted database nor an analytics collector never loads it. Checked on the real program through the
// dynamic loader's own record of the files it opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "App/ProgramRun.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

struct ServerCase {
    const char* name;
    std::vector<std::string> environment;
    bool opensCurl;
};

// Everything the loader wrote about the run: one file per process, named after the given prefix.
std::string LoaderRecord(const std::filesystem::path& folder) {
    std::string record;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        record.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return record;
}

TEST(NetworkLibraryLoadTest, CurlIsOpenedOnlyWhenAServerIsConfigured) {
    // Port 9 on this machine: nothing answers, so the game tries and goes on offline.
    const std::vector<ServerCase> cases = {
        {"no server", {}, false},
        {"a hosted database", {"TENSHOT_DATABASE_URL=http://127.0.0.1:9"}, true},
        {"an analytics collector", {"TENSHOT_ANALYTICS_URL=http://127.0.0.1:9/collect"}, true},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TemporaryFolder folder;
        const std::filesystem::path data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        // Empty settings count as none, so addresses in the tester's own environment are cleared first.
        std::vector<std::string> environment = {"TENSHOT_DATABASE_URL=", "TENSHOT_ANALYTICS_URL=", "LD_DEBUG=files",
                                                "LD_DEBUG_OUTPUT=" + (folder.Path() / "loader").string()};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        const auto run = Testing::RunProgram(TENSHOT_BINARY, {"--headless", "--run-for", "0.5", "--data-dir", data.string()},
                                             environment, std::chrono::seconds(15));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string record = LoaderRecord(folder.Path());
        // The record names every library the game started with, so an empty one proves nothing.
        ASSERT_NE(record.find("file=libSDL2-2.0.so.0"), std::string::npos) << record.substr(0, 2000);
        EXPECT_EQ(record.find("file=libcurl.so.4") != std::string::npos, c.opensCurl) << run.errors;
    }
}

}  // namespace
