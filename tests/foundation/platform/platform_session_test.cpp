#include <gtest/gtest.h>

#include <regex>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "foundation/platform/file_store.h"
#include "foundation/platform/platform_session.h"

namespace orvo {
namespace {

class PlatformSessionTest : public ::testing::Test {
protected:
    PlatformSessionTest() {
        Reopen();
        Log::SetListener([this](LogLevel, std::string_view, std::string_view message) { logged += message; });
    }
    ~PlatformSessionTest() override {
        Log::SetListener(nullptr);
        PrefsStore::SetMain(nullptr);
    }
    void Reopen() {
        PrefsStore::SetMain(nullptr);
        store.reset();
        store = std::make_unique<PrefsStore>(folder / "prefs.json");
        PrefsStore::SetMain(store.get());
    }

    testing::TempFolder folder;
    std::unique_ptr<PrefsStore> store;
    std::string logged;
};

TEST_F(PlatformSessionTest, TheLoginIdIsMadeOnceAndKeptAcrossRuns) {
    std::string id;
    {
        auto session = PlatformSessionFactory::CreatePlatformSession();
        id = session->OnlineIdentity().GetUniqueOnlineId();
        EXPECT_TRUE(std::regex_match(
            id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << "not a version-4 UUID";
        EXPECT_EQ(session->OnlineIdentity().GetUniqueOnlineId(), id);
        EXPECT_EQ(session->OnlineIdentity().GetPlatformProfileId(), id);
    }
    // Saved at once: a fresh store reads the id from disk without a normal quit in between.
    PrefsStore fromDisk(folder / "prefs.json");
    EXPECT_EQ(fromDisk.GetString("EnvPref_LoginID"), id);
    Reopen();
    EXPECT_EQ(PlatformOnlineIdentityGeneric().GetUniqueOnlineId(), id);
    EXPECT_EQ(logged.find(id), std::string::npos) << "the login id must never reach the log";
}

TEST_F(PlatformSessionTest, AnEmptyStoredIdIsReplacedAndRegenerationChangesIt) {
    store->SetString("EnvPref_LoginID", "");
    PlatformOnlineIdentityGeneric identity;
    std::string first = identity.GetUniqueOnlineId();
    EXPECT_EQ(first.size(), 36u);
    std::string second = identity.RegenerateUniqueOnlineId();
    EXPECT_NE(second, first);
    EXPECT_EQ(identity.GetUniqueOnlineId(), second);
    EXPECT_EQ(store->GetString("EnvPref_LoginID"), second);
}

TEST_F(PlatformSessionTest, NamesAndGenericServices) {
    EXPECT_EQ(PlatformOnlineIdentityGeneric::MainPrefName(), "LoginID");
    EXPECT_EQ(PlatformOnlineIdentityGeneric::PrefNameInForce(), "LoginID");
    EXPECT_EQ(PlatformOnlineIdentityGeneric::VirtualPlayerPrefName({"Red", "2"}),
              "LoginID_VirtualPlayerRed2");
    PlatformSessionGeneric session;
    EXPECT_TRUE(session.Achievements().IsAchievementUnlocked(""));
    EXPECT_TRUE(session.Achievements().IsAchievementUnlocked("any"));
    Event<const std::string&>& submitted = session.VirtualKeyboard().OnTextSubmitted();
    Disposable subscription = submitted.Subscribe([](const std::string&) { FAIL(); });
    EXPECT_EQ(submitted.ListenerCount(), 1u);
    session.VirtualKeyboard().OpenKeyboard("text");
    session.VirtualKeyboard().CloseKeyboard();
    subscription.Dispose();
    EXPECT_EQ(submitted.ListenerCount(), 0u);

    IDisposable& disposable = session;
    disposable.Dispose();  // releases nothing: the services stay usable
    EXPECT_FALSE(session.OnlineIdentity().GetUniqueOnlineId().empty());
    EXPECT_EQ(&session.VirtualKeyboard().OnTextSubmitted(), &submitted);
}

TEST(FileStore, WritesReplaceAndReadsReportMissingFiles) {
    testing::TempFolder folder;
    std::string path = (folder / "deep/er/save.bin").string();
    Directory::CreateDirectory((folder / "deep/er").string());
    EXPECT_TRUE(Directory::Exists((folder / "deep").string()));
    File::WriteAllBytes(path, {1, 2, 3, 4, 5});
    File::WriteAllBytes(path, {9});
    EXPECT_EQ(File::ReadAllBytes(path), std::vector<std::uint8_t>{9});
    File::WriteAllBytes(path, {});
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    try {
        File::ReadAllBytes(path);
        FAIL();
    } catch (const FileStoreError& error) {
        EXPECT_EQ(std::string(error.what()), "File at path " + path + " does not exist");
    }
    try {
        File::WriteAllBytes((folder / "missing-folder/x.bin").string(), {1});
        FAIL();
    } catch (const FileStoreError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Error occurred when writing file: "))
            << error.what();
    }
}

}  // namespace
}  // namespace orvo
