/*
 * Feeds addresses to SdlLinks and stands in for the browser with a callback, so that what gets
 * through, what Open returns and what is logged can be compared without opening anything.
 */
#include "Engine/Platform/Sdl/SdlLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"

namespace Engine::Platform::Sdl {
namespace {

TEST(SdlLinksTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    SdlLinks links([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    struct Case {
        std::string address;
        bool opens;
    };
    // The address with a null byte is built with its length, 22: 20 characters, the null and an x.
    // Without the length it would end at the null and become a plain web address.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Terms?lang=en", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {std::string("https://example.org/\0x", 22), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The callback writes to this same vector, so it is emptied before each case.
        opened.clear();
        LogCapture log;
        EXPECT_EQ(links.Open(c.address), c.opens);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains("Refused"), !c.opens);
    }
}

TEST(SdlLinksTest, AFailingBrowserIsReportedAsNotOpened) {
    SdlLinks links([](const std::string&) { return false; });
    EXPECT_FALSE(links.Open("https://example.org"));
}

}  // namespace
}  // namespace Engine::Platform::Sdl
