/*
 * Merges small configuration files into a default Configuration and looks at what was taken over.
 * A file beyond the reader's bounds is refused as a whole, with a problem that names it. A single
 * bad value is milder: the merge succeeds, the value is clamped or left at its default, and one
 * log line names the key.
 */
#include "Session/Configuration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace Session {
namespace {

using Engine::Storage::JsonText;

class ConfigurationTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        const auto path = temporary.Path() / "config.json";
        // The path is the same for each case, so the file is truncated and holds only the latest
        // text.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    Testing::TemporaryFolder temporary;
};

TEST_F(ConfigurationTest, AFileOverTheDepthOrSizeBoundIsRefusedAndChangesNothing) {
    const int deep = 100000;
    // Both texts are well-formed JSON, so only the bounds can refuse them. The second one's
    // padding alone fills MaxBytes, and the rest of the text takes it over. The valid link comes
    // first, which shows that nothing read before the refusal is kept.
    const std::string files[] = {
        R"({"storeLink": "https://x.example", "deep": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
        R"({"storeLink": "https://x.example", "pad": ")" + std::string(JsonText::MaxBytes, 'x') + "\"}",
    };
    for (const auto& text : files) {
        SCOPED_TRACE(text.substr(0, 60));
        Configuration configuration;
        std::string problem;
        EXPECT_FALSE(configuration.MergeFile(Write(text), problem));
        EXPECT_NE(problem.find("config.json"), std::string::npos) << problem;
        EXPECT_EQ(configuration.storeLink, Configuration().storeLink);
    }
}

TEST_F(ConfigurationTest, LoadingSecondsOutOfRangeStayWithinADayOrKeepTheDefaultAndSaySo) {
    // Numbers are held between 0 and 86400, the seconds of a day: -2 becomes 0 and 1e300 becomes
    // 86400. 1e400 is too large even for a double, so it keeps the default of 2, just as the
    // string and the boolean do.
    const struct {
        const char* text;
        float seconds;
        bool warned;
    } cases[] = {
        {R"({"loadingSeconds": 3.5})", 3.5f, false},
        {R"({"loadingSeconds": 0})", 0.0f, false},
        {R"({"loadingSeconds": -2})", 0.0f, true},
        {R"({"loadingSeconds": 1e300})", 86400.0f, true},
        {R"({"loadingSeconds": -1e300})", 0.0f, true},
        {R"({"loadingSeconds": 1e400})", 2.0f, true},
        {R"({"loadingSeconds": "3"})", 2.0f, true},
        {R"({"loadingSeconds": true})", 2.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Configuration configuration;
        std::string problem;
        Engine::LogCapture capture;
        EXPECT_TRUE(configuration.MergeFile(Write(c.text), problem)) << problem;
        EXPECT_FLOAT_EQ(configuration.loadingSeconds, c.seconds);
        EXPECT_EQ(capture.Lines().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(capture.Contains("loadingSeconds"));
        }
    }
}

}  // namespace
}  // namespace Session
