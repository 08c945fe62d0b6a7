/*
 * Tests the preferences store and the atomic file write on real files in a temporary folder.
 * Values are set in memory and reach the disk through a save or the store's destructor, so several
 * tests close a store and read the file again with another. The rest covers what happens when
 * things go wrong: damaged files, links in the way of a temporary file, and writers killed
 * halfway. Some tests fork, and the log listener they install is static state shared by the
 * process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"

namespace orvo {
namespace {

using testing::TempFolder;

// A file that cannot be opened reads as empty text, so a missing file and an empty one look the
// same here.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the caller goes on.
    std::ofstream(path) << text;
}

TEST(PrefsStore, KeepsTypedValuesAcrossAReopen) {
    TempFolder folder;
    {
        // The inner scope destroys this store before the file is opened again, so what is read
        // below can only have come from the disk.
        PrefsStore store(folder / "prefs.json");
        store.SetInt("Volume", -12);
        store.SetFloat("Sensitivity", 0.1f);
        // JSON has no number for infinity, so this value needs another form in the file and must
        // still come back as a float.
        store.SetFloat("Unbounded", INFINITY);
        store.SetString("Name", "Zoë \"quoted\"\n");
        store.SetString("name", "lower case is another key");
        EXPECT_TRUE(store.Save());
        // Set after the explicit save, so it reaches the file only if the destructor saves pending
        // changes.
        store.SetInt("SavedByDestructor", 7);
    }
    PrefsStore reopened(folder / "prefs.json");
    EXPECT_TRUE(reopened.LoadError().empty());
    EXPECT_EQ(reopened.GetInt("Volume"), -12);
    // Compared exactly: the text form must carry enough digits to give back the same float.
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
    // The text "5" is not converted to a number. A stored value of another type counts as missing
    // for the getter.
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
    // Starts from a valid file that others may read, to show that saving tightens the mode of an
    // existing file and not just of a new one.
    WriteText(folder / "prefs.json", R"({"format":"orvo-prefs","version":1,"entries":{}})");
    ::chmod((folder / "prefs.json").c_str(), 0644);
    PrefsStore store(folder / "prefs.json");
    store.SetString("EnvPref_LoginID", "secret");
    ASSERT_TRUE(store.Save());
    struct stat info{};
    ASSERT_EQ(::stat((folder / "prefs.json").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A file that cannot be read gives an empty but usable store and one logged error. The first save
// then keeps the old bytes in a .damaged file beside the new one.
TEST(PrefsStore, ADamagedFileIsReportedWithItsPathAndKept) {
    // The numeric cases are valid JSON with values that do not fit. 18446744073709551615 is 2^64 -
    // 1 and would become -1 if merely cut to 32 bits, and 1e300 is a valid double but far beyond
    // the largest float, about 3.4e38.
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
        // Installed before the store is created, because the error is logged while the constructor
        // loads the file.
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
        // The damaged copy must match byte for byte, so that its values can still be recovered by
        // hand.
        EXPECT_EQ(ReadText(folder / "prefs.json.damaged"), text);
        EXPECT_EQ(PrefsStore(folder / "prefs.json").GetInt("A"), 1);
    }
}

TEST(PrefsStore, ADamagedFilesMessageNeverCarriesItsContent) {
    // Each case puts the id where a parser message might quote it: in an unfinished string, as the
    // key of a bad entry, and as an unknown type name.
    const std::pair<const char*, std::string> cases[] = {
        {"cut inside the id", R"({"format":"orvo-prefs","version":1,"entries":{"EnvPref_LoginID":{"string":"user-8f3a9c)"},
        {"id as a key", R"({"format":"orvo-prefs","version":1,"entries":{"user-8f3a9c!":5}})"},
        {"id as a type", R"({"format":"orvo-prefs","version":1,"entries":{"A":{"user-8f3a9c":1}}})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteText(folder / "prefs.json", text);
        std::vector<std::string> logged;
        Log::SetListener([&](LogLevel, std::string_view, std::string_view message) { logged.emplace_back(message); });
        PrefsStore store(folder / "prefs.json");
        Log::SetListener(nullptr);
        EXPECT_FALSE(store.LoadError().empty());
        // Searches for part of the id, so a message that quotes only a piece of it is caught too.
        EXPECT_EQ(store.LoadError().find("8f3a9c"), std::string::npos) << store.LoadError();
        // This listener takes messages of every level, so a warning or a debug line beside the one
        // error would fail as well.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].find("8f3a9c"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find((folder / "prefs.json").string()), std::string::npos) << "the path is named";
    }
}

TEST(FileIo, TheTemporaryIsNewAndNeverFollowsALink) {
    TempFolder folder;
    const std::filesystem::path target = folder / "save.bin";
    const std::filesystem::path victim = folder / "victim.txt";
    WriteText(victim, "keep me");
    // Every name a writer of this process might pick for its temporary leads elsewhere.
    std::vector<std::string> names = {fmt::format("save.bin.tmp-{}", ::getpid())};
    // Together with the plain name above, this blocks eleven names that carry this process's id.
    for (int n = 0; n < 10; ++n) {
        names.push_back(fmt::format("save.bin.tmp-{}-{}", ::getpid(), n));
    }
    for (const std::string& name : names) {
        // Opening one of these links for writing without refusing links would overwrite
        // victim.txt.
        std::filesystem::create_symlink(victim, folder / name);
    }
    const std::uint8_t bytes[] = {1, 2, 3};
    std::string error;
    // The write must succeed although all those names are taken, so the writer has to settle on a
    // different one.
    ASSERT_TRUE(FileIo::WriteAllAtomically(target, bytes, error)) << error;
    EXPECT_EQ(ReadText(victim), "keep me");
    EXPECT_EQ(ReadText(target), "\x01\x02\x03");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / names[0])) << "a link of a live writer is left alone";
}

TEST(FileIo, AWriterRemovesTheTemporariesOfKilledWriters) {
    TempFolder folder;
    // The child exits at once and is then reaped. Until it is reaped, a dead child still holds its
    // process id and could pass for a live writer.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::filesystem::path target = folder / "save.bin";
    // Both forms of temporary name, with and without a number after the process id, must be
    // recognised as left over.
    const std::vector<std::string> stale = {fmt::format("save.bin.tmp-{}", gone),
                                            fmt::format("save.bin.tmp-{}-7", gone)};
    // Three reasons to keep a file: its process still runs, it belongs to another target, or its
    // ending is not a process id.
    const std::vector<std::string> kept = {fmt::format("save.bin.tmp-{}", ::getppid()),  // alive
                                           fmt::format("other.bin.tmp-{}", gone), "save.bin.tmp-x"};
    for (const std::string& name : stale) {
        WriteText(folder / name, "half");
    }
    for (const std::string& name : kept) {
        WriteText(folder / name, "half");
    }
    const std::uint8_t bytes[] = {4};
    std::string error;
    // There is no separate cleanup call. Removing the leftovers is part of an ordinary write.
    ASSERT_TRUE(FileIo::WriteAllAtomically(target, bytes, error)) << error;
    for (const std::string& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
}

TEST(PrefsStore, AKilledWriterLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child stays in its loop until it is killed, so neither this store's destructor nor
        // any test code after the block runs in it.
        PrefsStore store(file);
        // 64 values of 4096 characters make each save larger than 256 KiB, which gives the kill a
        // fair chance of landing in the middle of a write.
        const std::string padding(4096, 'x');
        for (int round = 0;; ++round) {
            for (int key = 0; key < 64; ++key) {
                store.SetString(fmt::format("Key{}", key), fmt::format("{}-{}", round, padding));
            }
            store.SetInt("Round", round);
            store.Save();
        }
    }
    // Waits about two seconds at most for the first save, since a kill before it would leave no
    // file to check.
    for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets further rounds go by, so that the kill falls at an arbitrary point of replacing an
    // existing file.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(file));
    // Decodes the text directly, so no second store takes part in judging the file.
    auto values = PrefsStore::Decode(ReadText(file));
    int round = std::get<std::int32_t>(values.at("Round"));
    // Every value begins with the round that wrote it, as in "12-xxx". A file mixing two rounds
    // would hold a key whose number differs from Round.
    for (int key = 0; key < 64; ++key) {
        EXPECT_TRUE(std::get<std::string>(values.at(fmt::format("Key{}", key)))
                        .starts_with(fmt::format("{}-", round)));
    }
}

}  // namespace
}  // namespace orvo
