#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"

namespace orvo {
namespace {

using testing::TempFolder;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(PrefsStore, KeepsTypedValuesAcrossAReopen) {
    TempFolder folder;
    {
        PrefsStore store(folder / "prefs.json");
        store.SetInt("Volume", -12);
        store.SetFloat("Sensitivity", 0.1f);
        store.SetFloat("Unbounded", INFINITY);
        store.SetString("Name", "Zoë \"quoted\"\n");
        store.SetString("name", "lower case is another key");
        EXPECT_TRUE(store.Save());
        store.SetInt("SavedByDestructor", 7);
    }
    PrefsStore reopened(folder / "prefs.json");
    EXPECT_TRUE(reopened.LoadError().empty());
    EXPECT_EQ(reopened.GetInt("Volume"), -12);
    EXPECT_EQ(reopened.GetFloat("Sensitivity"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("Unbounded"), INFINITY);
    EXPECT_EQ(reopened.GetString("Name"), "Zoë \"quoted\"\n");
    EXPECT_EQ(reopened.GetString("name"), "lower case is another key");
    EXPECT_EQ(reopened.GetInt("SavedByDestructor"), 7);
}

TEST(PrefsStore, AMissingKeyOrAnotherTypeGivesTheDefault) {
    TempFolder folder;
    PrefsStore store(folder / "prefs.json");
    store.SetString("Text", "5");
    EXPECT_EQ(store.GetInt("Missing", 3), 3);
    EXPECT_EQ(store.GetInt("Text", 3), 3);
    EXPECT_EQ(store.GetFloat("Text", 1.5f), 1.5f);
    EXPECT_TRUE(store.HasKey("Text"));
    store.DeleteKey("Text");
    EXPECT_FALSE(store.HasKey("Text"));
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("B"));
}

TEST(PrefsStore, TheFileIsReadableByTheOwnerOnly) {
    TempFolder folder;
    WriteText(folder / "prefs.json", R"({"format":"orvo-prefs","version":1,"entries":{}})");
    ::chmod((folder / "prefs.json").c_str(), 0644);
    PrefsStore store(folder / "prefs.json");
    store.SetString("EnvPref_LoginID", "secret");
    ASSERT_TRUE(store.Save());
    struct stat info{};
    ASSERT_EQ(::stat((folder / "prefs.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PrefsStore, ADamagedFileIsReportedWithItsPathAndKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"truncated", R"({"format":"orvo-prefs","version":1,"entries":{"A":{"int":)"},
        {"not ours", R"({"something":"else"})"},
        {"wrong type", R"({"format":"orvo-prefs","version":1,"entries":{"A":{"int":"five"}}})"},
        {"empty", ""},
        {"format not text", R"({"format":5,"version":1,"entries":{"A":{"int":1}}})"},
        {"newer version", R"({"format":"orvo-prefs","version":2,"entries":{"A":{"int":1}}})"},
        {"int beyond 64 bits",
         R"({"format":"orvo-prefs","version":1,"entries":{"A":{"int":18446744073709551615}}})"},
        {"float beyond range", R"({"format":"orvo-prefs","version":1,"entries":{"A":{"float":1e300}}})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteText(folder / "prefs.json", text);
        std::vector<std::string> errors;
        Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Error) {
                errors.emplace_back(message);
            }
        });
        {
            PrefsStore store(folder / "prefs.json");
            EXPECT_FALSE(store.LoadError().empty());
            EXPECT_FALSE(store.HasKey("A"));
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find((folder / "prefs.json").string()), std::string::npos) << errors[0];
            EXPECT_EQ(ReadText(folder / "prefs.json"), text);  // untouched until a save
            store.SetInt("A", 1);
            EXPECT_TRUE(store.Save());
        }
        Log::SetListener(nullptr);
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged"), text);
        EXPECT_EQ(PrefsStore(folder / "prefs.json").GetInt("A"), 1);
    }
}

TEST(PrefsStore, AKilledWriterLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefsStore store(file);
        const std::string padding(4096, 'x');
        for (int round = 0;; ++round) {
            for (int key = 0; key < 64; ++key) {
                store.SetString(fmt::format("Key{}", key), fmt::format("{}-{}", round, padding));
            }
            store.SetInt("Round", round);
            store.Save();
        }
    }
    for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(file));
    auto values = PrefsStore::Decode(ReadText(file));
    int round = std::get<std::int32_t>(values.at("Round"));
    for (int key = 0; key < 64; ++key) {
        EXPECT_TRUE(std::get<std::string>(values.at(fmt::format("Key{}", key)))
                        .starts_with(fmt::format("{}-", round)));
    }
}

}  // namespace
}  // namespace orvo
