/*
 * Tests the small services around the operating system: opening links, reading the command line,
 * describing the machine and finding the player's folders. The link checks are plain predicates
 * tried on tables, followed by one run of a real script that records what it was given. The opener
 * program, the command line and the environment variables belong to the whole process, so the
 * tests that set them also clear or replace them at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "engine/platform/paths.h"
#include "engine/platform/system_info.h"
#include "engine/platform/temp_folder.h"
#include "engine/platform/url_opener.h"

namespace orvo {
namespace {

TEST(UrlOpener, AcceptsOnlyWebLinks) {
    // The scheme may be in any case, but "//" and a host must follow it. Spaces and line breaks
    // are refused, and so is text starting with a dash, which an opener program could take for an
    // option.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/path?q=1#top", true},
        {"HTTP://example.org", true},
        {"http://user@example.org:8080/", true},
        {"mailto:someone@example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"--help", false},
        {"", false},
    };
    for (auto [url, accepted] : cases) {
        EXPECT_EQ(UrlOpener::IsWebUrl(url), accepted) << url;
    }
}

TEST(UrlOpener, AcceptsMailLinksOnlyWithAnAddressAndEncodedParts) {
    // The address needs an @, so "nobody" is refused. A space in the subject must be written as
    // %20.
    const std::pair<const char*, bool> cases[] = {
        {"mailto:someone@example.org", true},
        {"MAILTO:someone@example.org?subject=Hi%20there&body=a%26b", true},
        {"mailto:", false},
        {"mailto:?subject=x", false},
        {"mailto:nobody", false},
        {"mailto:someone@example.org?subject=Hi there", false},
        {"mailto:someone@example.org?body=line%0A\n--flag", false},
        {"mailtox:someone@example.org", false},
    };
    for (auto [url, accepted] : cases) {
        EXPECT_EQ(UrlOpener::IsMailtoUrl(url), accepted) << url;
        // Even a valid mail link is no web link, so a caller that wants only web pages can rely on
        // IsWebUrl alone.
        EXPECT_FALSE(UrlOpener::IsWebUrl(url)) << url;
    }
}

TEST(UrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    testing::TempFolder folder;
    std::filesystem::path script = folder / "opener.sh";
    std::filesystem::path record = folder / "record.txt";
    // The script writes its argument count and first argument to a .part file and then renames it.
    // The record therefore appears complete, and the wait below cannot read half of it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << record.string()
                          << ".part\" && mv \"" << record.string() << ".part\" \"" << record.string()
                          << "\"\n";
    ::chmod(script.c_str(), 0755);
    UrlOpener::SetOpenerProgram(script.string());
    // A shell would act on the semicolon, the substitutions, the pipe and the quotes here. The
    // link must arrive as one unchanged argument.
    const std::string url = "https://example.org/?a=1;touch${IFS}pwned&b=$(id)|`id`'\"";
    ASSERT_TRUE(UrlOpener::Open(url));
    // Another process writes the record, so this polls for it, for about 2.5 seconds at most.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    // Open checks the link itself and does not leave that to its callers.
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    UrlOpener::SetOpenerProgram("xdg-open");
}

TEST(CommandLine, FindsFlagsAndValues) {
    CommandLine::Set({"orvo", "-runSmokeTests", "--server", "127.0.0.1", "--seed=42", "--empty="});
    EXPECT_TRUE(CommandLine::Has("-runSmokeTests"));
    EXPECT_FALSE(CommandLine::Has("-runLoadTests"));
    // A value may follow as the next argument or after an equals sign.
    EXPECT_EQ(CommandLine::ValueOf("--server"), "127.0.0.1");
    EXPECT_EQ(CommandLine::ValueOf("--seed"), "42");
    // A flag given with an empty value yields an empty string, while an absent flag yields
    // nullopt. The equals sign is not part of the name, so asking for "--empty=" finds nothing.
    EXPECT_EQ(CommandLine::ValueOf("--empty"), "");
    EXPECT_EQ(CommandLine::ValueOf("--missing"), std::nullopt);
    EXPECT_EQ(CommandLine::ValueOf("--empty="), std::nullopt);
    CommandLine::Set({});
}

TEST(SystemInfo, DescribesTheMachine) {
    SystemInfo info = System::Info();
    // Only loose bounds are possible, as the values differ from machine to machine.
    EXPECT_GE(info.processorCount, 1);
    EXPECT_GT(info.memoryMegabytes, 0);
    EXPECT_FALSE(info.operatingSystem.empty());
}

TEST(Paths, PlayerDataLiesBelowTheHomeOverride) {
    // Remembers an override set for the whole test run, so that it can be put back at the end.
    std::string home = Environment::Get("ORVO_HOME").value_or("");
    testing::TempFolder folder;
    Environment::Set("ORVO_HOME", folder.Path().string());
    EXPECT_EQ(Paths::DataFolder(), folder / "data");
    EXPECT_EQ(Paths::CacheFolder(), folder / "cache");
    // Asking for the folder has already created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
    Environment::Unset("ORVO_HOME");
    // Without ORVO_HOME the base comes from XDG_DATA_HOME, and an orvo folder is added below it.
    Environment::Set("XDG_DATA_HOME", (folder / "xdg").string());
    EXPECT_EQ(Paths::DataFolder(), folder / "xdg" / "orvo");
    // The XDG base directory rules call for absolute paths, so a relative one is passed over and
    // the result must still be absolute.
    Environment::Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_TRUE(Paths::DataFolder().is_absolute());
    Environment::Unset("XDG_DATA_HOME");
    if (!home.empty()) {
        Environment::Set("ORVO_HOME", home);
    }
}

}  // namespace
}  // namespace orvo
